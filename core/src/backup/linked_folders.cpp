#include "backup/linked_folders.h"

#include <sys/stat.h>

#include <cerrno>

#include "backup/data_folders.h"
#include "base/no_follow.h"
#include "base/path_within.h"
#include "database/swap_journal.h"
#include "evidence/evidence_copy.h"

namespace kestrova::backup {
namespace {

namespace fs = std::filesystem;

bool is_link(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool overlap(const fs::path& a, const fs::path& b) { return is_within(a, b) || is_within(b, a); }

constexpr const char* kOverlapReason = "thư mục này trùng với thư mục dữ liệu hoặc một thư mục liên kết khác, hoặc nằm trong nhau";

fs::path staging_beside(const fs::path& data, std::string_view link, const fs::path& target) {
    const std::string id = evidence::sha256_hex(data.string() + '\0' + target.string()).substr(0, 16);
    return target.parent_path() / (std::string(database::kLinkedStagingPrefix) + std::string(link) + "-" + id);
}

}  // namespace

Error linked_folder_refusal(const fs::path& target, const std::string& reason) {
    return error("Không khôi phục được vào thư mục liên kết " + target.string() + ": " + reason);
}

Result<std::vector<LinkedFolder>> linked_folders(const fs::path& data_dir) {
    KV_ASSIGN(fs::path data, resolved_path(data_dir));
    std::vector<LinkedFolder> linked;
    for (std::string_view name : kBackedUpFolders) {
        const fs::path link = data_dir / name;
        if (!is_link(link)) continue;
        struct stat info {};
        if (::stat(link.c_str(), &info) != 0) {
            const int code = errno;
            std::error_code ignored;
            // The link's own text names the folder that is not there.
            return linked_folder_refusal((data_dir / fs::read_symlink(link, ignored)).lexically_normal(),
                                         system_error_text(code).text);
        }
        KV_ASSIGN(fs::path target, resolved_path(link));
        if (!S_ISDIR(info.st_mode)) return linked_folder_refusal(target, system_error_text(ENOTDIR).text);
        // Files put in place by two names would land on the data folder's own or on each other.
        if (overlap(target, data)) return linked_folder_refusal(target, kOverlapReason);
        for (const auto& other : linked)
            if (overlap(target, other.target)) return linked_folder_refusal(target, kOverlapReason);
        fs::path staging = staging_beside(data, name, target);
        linked.push_back(LinkedFolder{std::string(name), std::move(target), std::move(staging)});
    }
    return linked;
}

void remove_linked_staging(const fs::path& data_dir) {
    auto data = resolved_path(data_dir);
    if (!data) return;
    std::error_code ignored;
    for (std::string_view name : kBackedUpFolders) {
        if (!is_link(data_dir / name)) continue;
        auto target = resolved_path(data_dir / name);
        if (!target) continue;
        const fs::path staging = staging_beside(*data, name, *target);
        fs::remove_all(staging, ignored);
        // Never the mark of the name every data folder once shared: it may be another's.
        fs::remove(*target / database::folder_mark_name(staging.filename().string()), ignored);
    }
}

}  // namespace kestrova::backup
