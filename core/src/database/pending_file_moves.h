#pragma once
// Files put in place together with a database change. Each change has its own record in
// the settings, committed before its first temporary file is written, marked ready in the
// transaction of the change and dropped once its files are in place. After a crash the next
// open finishes ready changes and removes the temporary files of the others; with nothing
// pending that costs one settings read. A change in progress holds a shared lock on the
// data folder itself, so that another process's open leaves its files alone.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/no_follow.h"
#include "base/result.h"
#include "database/sqlite.h"

namespace kestrova::database {

// Paths relative to the data folder.
struct FileMove {
    std::filesystem::path temporary;
    std::filesystem::path target;
};

struct PendingFiles {
    bool ready = false;
    std::vector<FileMove> moves;
    // The change's temporary files are named "." + name + "." + token + ".tmp" and lie
    // below these folders, so that they are found before the change has listed them.
    std::string token;
    std::vector<std::filesystem::path> below;
    // Once ready, every entry of these folders that holds none of the moves' files goes.
    std::vector<std::filesystem::path> replace;
    // Once ready, these files go: those the change puts in place under other names.
    std::vector<std::filesystem::path> remove;
};

// Whether `path` is a plain path below the data folder, relative to it: the only kind a
// record holds.
bool below_data_folder(const std::filesystem::path& path);

// The name of a temporary file of the change `token` for a file named `name`; a long name
// is cut so that the temporary name stays within the file system's 255 bytes.
std::string temporary_name(std::string_view name, std::string_view token);

// The settings key of the change `token`'s record.
std::string pending_files_key(std::string_view token);

Status record_pending_files(const db::Db& db, const PendingFiles& files);
Status drop_pending_files(const db::Db& db, std::string_view token);

// Puts a ready change's files in place: clears the `replace` folders but for the moves'
// files, renames each temporary file that still exists over its target, then removes the
// `remove` files. Repeatable.
Status apply_pending_files(const std::filesystem::path& data_dir, const PendingFiles& files);
// Removes what a change that never became ready wrote: its temporary files, and the
// folders below `below` left empty by their removal.
void undo_pending_files(const std::filesystem::path& data_dir, const PendingFiles& files);

// The lock of changes with pending files: an advisory lock on the data folder.
class PendingFilesLock {
public:
    // Shared, for a change of this process; waits while another process finishes changes.
    static Result<PendingFilesLock> share(const std::filesystem::path& data_dir);
    // Exclusive, for finishing; none while a change is in progress anywhere.
    static Result<std::optional<PendingFilesLock>> try_own(const std::filesystem::path& data_dir);

private:
    explicit PendingFilesLock(Fd fd) : fd_(std::move(fd)) {}
    Fd fd_;
};

// Finishes or undoes every recorded change and drops its record, unless a change is in
// progress; a failure keeps that record for the next open.
Status finish_file_moves(const db::Db& db, const std::filesystem::path& data_dir);

}  // namespace kestrova::database
