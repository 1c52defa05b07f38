#pragma once
// The backups' working folder ".backup-work" in the data folder: readable by its owner
// only, it holds the staging folder of a restore. A backup and a restore each hold the
// folder's lock while they run, so that neither sees the other's work half done and
// another process's cleanup leaves their files alone.
#include <filesystem>
#include <optional>

#include "base/result.h"

namespace kestrova::backup {

// The working folder's path in `data_dir`, which BackupWork::lock makes.
std::filesystem::path backup_work_folder(const std::filesystem::path& data_dir);

class BackupWork {
public:
    // Creates the folder (mode 0700, also set on a folder that exists) and waits for its lock.
    static Result<BackupWork> lock(const std::filesystem::path& data_dir);
    // The same without waiting: none while another backup holds the lock.
    static Result<std::optional<BackupWork>> try_lock(const std::filesystem::path& data_dir);

    BackupWork(BackupWork&& other) noexcept : fd_(other.fd_), folder_(std::move(other.folder_)) { other.fd_ = -1; }
    BackupWork& operator=(BackupWork&&) = delete;
    BackupWork(const BackupWork&) = delete;
    BackupWork& operator=(const BackupWork&) = delete;
    ~BackupWork();  // releases the lock

    const std::filesystem::path& folder() const { return folder_; }

private:
    BackupWork(int fd, std::filesystem::path folder) : fd_(fd), folder_(std::move(folder)) {}
    static Result<std::optional<BackupWork>> take(const std::filesystem::path& data_dir, int operation);

    int fd_;
    std::filesystem::path folder_;
};

// Removes what backups and restores cut short left behind: everything in the working
// folder and, in the backups folder, the unfinished archives and database copies of exit
// backups ("backup-*.zip." + 6 letters or digits, and the copies' "-journal" files), and
// the staging folders beside the folders that linked folders point to (linked_folders.h).
// Does nothing while another backup runs, while a restore cut short in its swap waits for
// the next open of the database, or when the data folder does not exist.
void remove_backup_leftovers(const std::filesystem::path& data_dir);

// At the program's start: makes the data folder when it is missing, with its working
// folder, so that a backup never needs room in the data folder to take its lock, then
// removes what earlier backups left (remove_backup_leftovers). A folder that cannot be
// made is left for the first command to report.
void prepare_backup_work(const std::filesystem::path& data_dir);

}  // namespace kestrova::backup
