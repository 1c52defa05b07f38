#pragma once
// Files put in place together with a database change. The moves are recorded before
// their temporary files are written, marked ready in the transaction of the change,
// and cleared once done. After a crash the next open finishes ready moves and removes
// the temporary files of moves that never became ready; with nothing pending that
// costs one settings read.
#include <filesystem>
#include <string>
#include <vector>

#include "database/sqlite.h"
#include "base/result.h"

namespace kestrova::database {

// Paths relative to the data folder.
struct FileMove {
    std::filesystem::path temporary;
    std::filesystem::path target;
};

Status record_file_moves(const db::Db& db, const std::vector<FileMove>& moves, bool ready);
Status clear_file_moves(const db::Db& db);

// Renames each temporary file that still exists over its target, in order.
Status apply_file_moves(const std::filesystem::path& data_dir, const std::vector<FileMove>& moves);

// Finishes or undoes what a crash left recorded, then clears the record; a failure
// keeps the record for the next open.
Status finish_file_moves(const db::Db& db, const std::filesystem::path& data_dir);

}  // namespace kestrova::database
