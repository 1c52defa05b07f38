#pragma once
// Files written into one folder of the data folder under temporary names, then put in
// place together with a database change: until that change commits nothing under
// their own names changes. The moves are recorded in the database
// (database/pending_file_moves.h), so a crash at any point is finished or undone at
// the next open; temporary files of a change that did not commit are removed.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "database/pending_file_moves.h"
#include "database/sqlite.h"
#include "base/result.h"
#include "base/services.h"

namespace kestrova::pack {

class StagedFiles {
public:
    // `folder` is a name directly under the data folder.
    StagedFiles(const db::Db& db, const Services& services, std::string_view folder)
        : db_(db), services_(services), data_dir_(services.app_data_dir()), folder_(folder) {}
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;
    ~StagedFiles();

    // Creates the folder when missing, records the move, and writes the bytes to a
    // temporary file, synced to disk.
    Status add(std::string_view name, std::string_view bytes);
    // Runs `change` in one transaction that also marks the moves ready, then renames
    // every temporary file over its name, in the order added.
    Status commit_with(const std::function<Status()>& change);

private:
    const db::Db& db_;
    const Services& services_;
    std::filesystem::path data_dir_;
    std::filesystem::path folder_;
    std::vector<database::FileMove> moves_;
    // Once the change has committed, the moves belong to it and are never undone.
    bool ready_ = false;
};

}  // namespace kestrova::pack
