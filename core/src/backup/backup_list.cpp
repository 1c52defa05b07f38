#include "backup/backup_list.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>

#include "backup/backup_zips.h"
#include "base/no_follow.h"
#include "base/utf8_lossy.h"
#include "database/clock.h"

namespace kestrova::backup {
namespace {

namespace fs = std::filesystem;

Result<BackupFileInfo> file_info(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return system_error_text(errno);
    const Instant modified{std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec)};
    const std::string name = utf8_lossy(path.filename().native());
    return BackupFileInfo{utf8_lossy(path.native()), name, database::now_rfc3339(modified),
                          static_cast<std::int64_t>(info.st_size), name.rfind("backup-", 0) == 0};
}

}  // namespace

Result<std::vector<BackupFileInfo>> list_auto_backups(const Services& services) {
    const fs::path folder = services.app_data_dir() / "backups";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return std::vector<BackupFileInfo>{};
    KV_ASSIGN(auto zips, list_backup_zips(folder));
    std::vector<BackupFileInfo> items;
    for (const auto& path : zips) {
        KV_ASSIGN(auto info, file_info(path));
        items.push_back(std::move(info));
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const BackupFileInfo& a, const BackupFileInfo& b) { return a.modified_at > b.modified_at; });
    return items;
}

}  // namespace kestrova::backup
