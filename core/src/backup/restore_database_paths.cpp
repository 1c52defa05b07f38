#include "backup/restore_database_paths.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace kestrova::backup {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kJournalSuffix = "-journal";

// The longest full path of a database file that the database library opens.
std::size_t longest_database_path() {
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    return static_cast<std::size_t>(vfs->mxPathname) - kJournalSuffix.size();
}

}  // namespace

Status check_database_paths(const fs::path& data_dir, const std::vector<fs::path>& files) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(data_dir, ec);
    if (ec) return error(ec.message());
    const fs::path full = fs::weakly_canonical(absolute, ec);
    if (ec) return error(ec.message());
    std::size_t longest_below = 0;
    for (const auto& file : files)
        longest_below = std::max(longest_below, file.native().size() - data_dir.native().size());
    const std::size_t longest = longest_database_path();
    const std::size_t limit = longest > longest_below ? longest - longest_below : 0;
    if (full.native().size() <= limit) return {};
    return error("Đường dẫn của thư mục dữ liệu quá dài để khôi phục bản sao lưu (tối đa " + std::to_string(limit) +
                 " byte): " + full.string());
}

}  // namespace kestrova::backup
