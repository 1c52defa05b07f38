/*
 * Plans, makes and removes the folders that a swap's steps lie in below each place, matching
 * swap.places to f.places by index. plan_folders runs first: it sets each step's stood and lists
 * each place's missing folders shallow-first without repeats. make_folders then creates them in
 * that order, flushing each parent. On failure it trims the lists to what it made, so the journal
 * and the undo name only real folders. remove_made_folders undoes them deepest first.
 */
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
            // Where the step's folder stands, stood is a file only if one is at the step's name
            // now.
            if (*folder != nullptr) {
                KV_ASSIGN(const bool exists, file_at(**folder, step.parts.back()));
                step.stood = exists ? Stood::file : Stood::nothing;
                continue;
            }
            step.stood = Stood::nothing;
            // Below the first folder missing on the way, every one is missing.
            bool missing = false;
            // For a step in a/b/c where only a stands, depth 1 finds a, depth 2 finds a/b missing,
            // and a/b and a/b/c are planned in that order without more opens; `planned` keeps a
            // folder shared by steps from being listed twice.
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

Status make_folders(const SwapFolders& f, Swap& swap) {
    for (std::size_t p = 0; p < swap.places.size(); ++p) {
        auto& made = swap.places[p].made;
        // The swap made the first `kept` of this place's folders and none of the later places'.
        auto failed = [&](std::size_t kept, Error failure) -> Status {
            made.resize(kept);
            for (std::size_t later = p + 1; later < swap.places.size(); ++later) swap.places[later].made.clear();
            return failure;
        };
        for (std::size_t i = 0; i < made.size(); ++i) {
            const fs::path path = below(f.places[p].path, made[i]);
            auto holder = open_folders(f.places[p].folder, folder_of(made[i]), false);
            // A failed open or mkdirat keeps only the folders before i, which were made.
            if (!holder) return failed(i, naming(holder.take_error(), path.parent_path()));
            if (::mkdirat(holder->get(), made[i].back().c_str(), 0755) != 0)
                return failed(i, naming(system_error_text(errno), path));
            auto flushed = flush_folder(*holder);
            // A failed flush keeps folder i as well, since it exists, so an undo removes it.
            if (!flushed) return failed(i + 1, naming(flushed.take_error(), path.parent_path()));
        }
    }
    return {};
}

PlacesStatus remove_made_folders(const SwapFolders& f, const Swap& swap) {
    // Both loops run backward, so each folder goes before the folder it lies in.
    for (std::size_t p = swap.places.size(); p-- > 0;) {
        const auto& made = swap.places[p].made;
        for (std::size_t i = made.size(); i-- > 0;) {
            const fs::path path = below(f.places[p].path, made[i]);
            auto holder = open_present_folders(f.places[p].folder, folder_of(made[i]));
            if (!holder) return {p, naming(holder.take_error(), path.parent_path())};
            // A missing parent means the folder is gone too.
            if (!*holder) continue;
            if (::unlinkat((*holder)->get(), made[i].back().c_str(), AT_REMOVEDIR) != 0) {
                // A folder already gone, or one that now holds other entries, is left and the
                // removal goes on; any other error stops it and reports the place's index.
                if (errno == ENOENT || errno == ENOTEMPTY || errno == EEXIST) continue;
                return {p, naming(system_error_text(errno), path)};
            }
            auto flushed = flush_folder(**holder);
            if (!flushed) return {p, naming(flushed.take_error(), path.parent_path())};
        }
    }
    return {};
}

}  // namespace kestrova::database
