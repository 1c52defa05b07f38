#include "backup/backup_work.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "backup/linked_folders.h"
#include "database/swap_journal.h"

namespace kestrova::backup {
namespace {

namespace fs = std::filesystem;

constexpr const char* kWorkFolder = ".backup-work";
constexpr std::size_t kTempSuffix = 6;  // the characters the archive writer adds to its temporary name

Error errno_error(const fs::path& path) { return error(path.string() + ": " + std::strerror(errno)); }

// Opens the working folder, made private to this user, without following a link.
Result<int> open_private_folder(const fs::path& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return errno_error(folder);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno_error(folder);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_uid != ::geteuid()) {
        ::close(fd);
        return error(folder.string() + ": not a folder of this user");
    }
    // A read-only file system refuses even a mode it already has.
    if (::fchmod(fd, 0700) != 0) {
        Error failed = errno_error(folder);
        ::close(fd);
        return failed;
    }
    return fd;
}

// The database copy's rollback journal, beside the copy while it is written.
constexpr std::string_view kJournalSuffix = "-journal";

bool is_unfinished_archive(const std::string& name) {
    const auto marker = name.rfind(".zip.");
    if (name.rfind("backup-", 0) != 0 || marker == std::string::npos) return false;
    std::string_view suffix = std::string_view(name).substr(marker + 5);
    if (suffix.ends_with(kJournalSuffix)) suffix.remove_suffix(kJournalSuffix.size());
    return suffix.size() == kTempSuffix &&
           std::all_of(suffix.begin(), suffix.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

// Removes the items of `folder` that `matches`; failures are passed over.
template <typename Match>
void remove_items(const fs::path& folder, Match matches) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code ignored;
        if (matches(it->path().filename().string())) fs::remove_all(it->path(), ignored);
    }
}

}  // namespace

fs::path backup_work_folder(const fs::path& data_dir) { return data_dir / kWorkFolder; }

Result<std::optional<BackupWork>> BackupWork::take(const fs::path& data_dir, int operation) {
    const fs::path folder = backup_work_folder(data_dir);
    auto opened = open_private_folder(folder);
    if (!opened) return opened.take_error();
    const int fd = *opened;
    if (::flock(fd, operation) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        Error failed = errno_error(folder);
        ::close(fd);
        if (busy) return std::optional<BackupWork>();
        return failed;
    }
    return std::optional<BackupWork>(BackupWork(fd, folder));
}

Result<BackupWork> BackupWork::lock(const fs::path& data_dir) {
    auto work = take(data_dir, LOCK_EX);
    if (!work) return work.take_error();
    return std::move(**work);
}

Result<std::optional<BackupWork>> BackupWork::try_lock(const fs::path& data_dir) {
    return take(data_dir, LOCK_EX | LOCK_NB);
}

BackupWork::~BackupWork() {
    if (fd_ >= 0) ::close(fd_);
}

void remove_backup_leftovers(const fs::path& data_dir) {
    std::error_code ec;
    if (!fs::is_directory(data_dir, ec)) return;
    // The staging folder of a restore cut short in its swap is the next open's to settle.
    if (database::swap_interrupted(data_dir)) return;
    auto work = BackupWork::try_lock(data_dir);
    if (!work || !*work) return;
    remove_items((*work)->folder(), [](const std::string&) { return true; });
    remove_linked_staging(data_dir);
    remove_items(data_dir / "backups", is_unfinished_archive);
}

void prepare_backup_work(const fs::path& data_dir) {
    std::error_code ignored;
    fs::create_directories(data_dir, ignored);
    remove_backup_leftovers(data_dir);
}

}  // namespace kestrova::backup
