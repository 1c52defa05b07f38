#include "backup/user_backup.h"

#include <cerrno>

#include "backup/backup_zip.h"
#include "base/no_follow.h"
#include "database/user_destination.h"

namespace kestrova::backup {

Status create_user_backup(const Services& services, const std::filesystem::path& destination) {
    KV_ASSIGN(auto target, database::checked_user_destination(services, destination));
    std::error_code ec;
    const auto folder = std::filesystem::status(target.parent_path(), ec);
    if (ec && ec != std::errc::no_such_file_or_directory) return error(ec.message());
    if (!std::filesystem::exists(folder)) return system_error_text(ENOENT);
    if (!std::filesystem::is_directory(folder)) return system_error_text(ENOTDIR);
    if (target.filename().empty() || std::filesystem::is_directory(target, ec)) return system_error_text(EISDIR);
    return write_backup_zip(services, target);
}

}  // namespace kestrova::backup
