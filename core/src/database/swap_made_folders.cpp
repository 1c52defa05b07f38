#include "database/swap_made_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <set>

#include "database/swap_files.h"

namespace kestrova::database {

namespace fs = std::filesystem;

Status plan_folders(const SwapFolders& f, Swap& swap) {
    for (std::size_t p = 0; p < swap.places.size(); ++p) {
        auto& place = swap.places[p];
        std::set<std::vector<std::string>> planned;
        FolderBelow in_place(f.places[p].folder);
        for (auto& step : place.steps) {
            const auto parts = folder_of(step.parts);
            auto folder = in_place.present(parts);
            if (!folder) return naming(folder.take_error(), below(f.places[p].path, parts));
            if (*folder != nullptr) {
                KV_ASSIGN(const bool exists, file_at(**folder, step.parts.back()));
                step.stood = exists ? Stood::file : Stood::nothing;
                continue;
            }
            step.stood = Stood::nothing;
            // Below the first folder missing on the way, every one is missing.
            bool missing = false;
            for (std::size_t depth = 1; depth <= parts.size(); ++depth) {
                const std::vector<std::string> upto(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(depth));
                if (!missing) {
                    auto there = open_present_folders(f.places[p].folder, upto);
                    if (!there) return naming(there.take_error(), below(f.places[p].path, upto));
                    missing = !*there;
                }
                if (missing && planned.insert(upto).second) place.made.push_back(upto);
            }
        }
    }
    return {};
}

Status make_folders(const SwapFolders& f, const Swap& swap) {
    for (std::size_t p = 0; p < swap.places.size(); ++p) {
        for (const auto& made : swap.places[p].made) {
            const fs::path path = below(f.places[p].path, made);
            auto holder = open_folders(f.places[p].folder, folder_of(made), false);
            if (!holder) return naming(holder.take_error(), path.parent_path());
            if (::mkdirat(holder->get(), made.back().c_str(), 0755) != 0) return naming(system_error_text(errno), path);
            auto flushed = flush_folder(*holder);
            if (!flushed) return naming(flushed.take_error(), path.parent_path());
        }
    }
    return {};
}

Status remove_made_folders(const SwapFolders& f, const Swap& swap) {
    for (std::size_t p = swap.places.size(); p-- > 0;) {
        const auto& made = swap.places[p].made;
        for (std::size_t i = made.size(); i-- > 0;) {
            const fs::path path = below(f.places[p].path, made[i]);
            auto holder = open_present_folders(f.places[p].folder, folder_of(made[i]));
            if (!holder) return naming(holder.take_error(), path.parent_path());
            if (!*holder) continue;
            if (::unlinkat((*holder)->get(), made[i].back().c_str(), AT_REMOVEDIR) != 0) {
                if (errno == ENOENT || errno == ENOTEMPTY || errno == EEXIST) continue;
                return naming(system_error_text(errno), path);
            }
            auto flushed = flush_folder(**holder);
            if (!flushed) return naming(flushed.take_error(), path.parent_path());
        }
    }
    return {};
}

}  // namespace kestrova::database
