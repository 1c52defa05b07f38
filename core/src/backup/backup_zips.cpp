#include "backup/backup_zips.h"

namespace kestrova::backup {

Result<std::vector<std::filesystem::path>> list_backup_zips(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return error(ec.message());
    std::vector<std::filesystem::path> zips;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (it->path().extension() == ".zip") zips.push_back(it->path());
    }
    return zips;
}

}  // namespace kestrova::backup
