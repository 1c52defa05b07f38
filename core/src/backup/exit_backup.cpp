#include "backup/exit_backup.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "backup/backup_work.h"
#include "backup/backup_zip.h"
#include "backup/backup_zips.h"
#include "database/clock.h"

namespace kestrova::backup {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kKept = 7;

// Deletes the oldest archives until `kKept` remain, `written` among them whatever its
// time says (another archive may be dated in the future); a failed deletion still counts.
void prune(std::vector<fs::path> zips, const fs::path& written) {
    // A time that cannot be read sorts first, as the oldest.
    std::vector<std::pair<std::optional<fs::file_time_type>, fs::path>> timed;
    for (auto& path : zips) {
        if (path == written) continue;
        std::error_code ec;
        auto time = fs::last_write_time(path, ec);
        timed.emplace_back(ec ? std::nullopt : std::optional(time), std::move(path));
    }
    std::stable_sort(timed.begin(), timed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i + kKept - 1 < timed.size(); ++i) {
        std::error_code ignored;
        fs::remove(timed[i].second, ignored);
    }
}

}  // namespace

Status write_exit_backup(const Services& services) {
    const fs::path data = services.app_data_dir();
    remove_backup_leftovers(data);
    std::error_code ec;
    if (!fs::exists(data / "data.db", ec)) return {};  // nothing to keep
    const fs::path folder = data / "backups";
    fs::create_directories(folder, ec);
    if (ec) return error(ec.message());
    const fs::path written = folder / ("backup-" + database::file_stamp(services.now()) + ".zip");
    KV_TRY(write_backup_zip(services, written));
    auto zips = list_backup_zips(folder);
    if (!zips) return zips.take_error();
    prune(std::move(*zips), written);
    return {};
}

}  // namespace kestrova::backup
