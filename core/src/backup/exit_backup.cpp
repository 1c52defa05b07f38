#include "backup/exit_backup.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "backup/backup_zip.h"
#include "backup/backup_zips.h"
#include "database/clock.h"

namespace kestrova::backup {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kKept = 7;

// Deletes the oldest archives until `kKept` remain; a failed deletion still counts.
void prune(std::vector<fs::path> zips) {
    // A time that cannot be read sorts first, as the oldest.
    std::vector<std::pair<std::optional<fs::file_time_type>, fs::path>> timed;
    for (auto& path : zips) {
        std::error_code ec;
        auto time = fs::last_write_time(path, ec);
        timed.emplace_back(ec ? std::nullopt : std::optional(time), std::move(path));
    }
    std::stable_sort(timed.begin(), timed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i + kKept < timed.size(); ++i) {
        std::error_code ignored;
        fs::remove(timed[i].second, ignored);
    }
}

}  // namespace

Status write_exit_backup(const Services& services) {
    const fs::path folder = services.app_data_dir() / "backups";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return error(ec.message());
    KV_TRY(write_backup_zip(services, folder / ("backup-" + database::file_stamp(services.now()) + ".zip")));
    auto zips = list_backup_zips(folder);
    if (!zips) return zips.take_error();
    prune(std::move(*zips));
    return {};
}

}  // namespace kestrova::backup
