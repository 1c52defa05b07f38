#include "database/swap_marks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "base/path_within.h"
#include "database/swap_files.h"
#include "database/swap_journal_text.h"

namespace kestrova::database {

namespace fs = std::filesystem;

HeldSwap failed(Error failure) {
    HeldSwap held;
    held.reason = std::move(failure.text);
    return held;
}

std::optional<HeldSwap> recognise(const fs::path& data_dir, SwapPlace& place, const Marks& marks) {
    const fs::path link = data_dir / place.link;
    HeldSwap held;
    held.link = link;
    held.folder = place.folder;
    auto fail = [&](int code) { return failed(naming(system_error_text(code), link)); };
    struct stat info {};
    if (::lstat(link.c_str(), &info) != 0) {
        if (errno != ENOENT) return fail(errno);
        held.found = HeldSwap::Found::link_gone;
        return held;
    }
    if (!S_ISLNK(info.st_mode)) {
        held.found = HeldSwap::Found::link_replaced;
        return held;
    }
    if (::stat(link.c_str(), &info) != 0) {
        if (errno != ENOENT) return fail(errno);
        std::error_code ignored;
        held.found = HeldSwap::Found::link_dangling;
        held.at = (data_dir / fs::read_symlink(link, ignored)).lexically_normal();
        if (held.folder.empty()) held.folder = held.at;
        return held;
    }
    auto now = resolved_path(link);
    if (!now) return failed(naming(now.take_error(), link));
    if (place.folder.empty()) place.folder = held.folder = *now;
    if (*now != place.folder) {
        held.found = HeldSwap::Found::link_elsewhere;
        held.at = *now;
        return held;
    }
    // From here on the failures are on the linked place's disk.
    auto fail_on_disk = [&](Error failure, const fs::path& path) {
        HeldSwap on_disk = held;
        on_disk.found = HeldSwap::Found::failed;
        on_disk.reason = naming(std::move(failure), path).text;
        return on_disk;
    };
    held.at = staging_of(place);
    auto staging = open_present_root(held.at);
    if (!staging) return fail_on_disk(staging.take_error(), held.at);
    if (!*staging) {
        held.found = HeldSwap::Found::staging_missing;
        return held;
    }
    if (!marks.in_staging) return std::nullopt;
    auto marked = text_at(**staging, kSwapMarkFile);
    if (!marked) return fail_on_disk(marked.take_error(), held.at / kSwapMarkFile);
    if (*marked != marks.text) {
        held.found = HeldSwap::Found::staging_foreign;
        return held;
    }
    if (!marks.in_folder) return std::nullopt;
    held.at = place.folder;
    auto folder = open_present_root(place.folder);
    if (!folder) return fail_on_disk(folder.take_error(), place.folder);
    if (*folder) {
        auto in_folder = text_at(**folder, kFolderMarkFile);
        if (!in_folder) return fail_on_disk(in_folder.take_error(), place.folder / kFolderMarkFile);
        if (*in_folder == marks.text) return std::nullopt;
    }
    held.found = HeldSwap::Found::folder_foreign;
    return held;
}

Status leave_marks(const SwapFolders& f, const Swap& swap) {
    const std::string mark = swap_mark(swap);
    for (std::size_t p = 0; p < swap.places.size(); ++p) {
        if (swap.places[p].link.empty()) continue;
        const auto& place = f.places[p];
        auto in_staging = write_flushed(place.staging, kSwapMarkFile, mark);
        if (!in_staging) return naming(in_staging.take_error(), place.staging_path / kSwapMarkFile);
        auto in_folder = write_flushed(place.folder, kFolderMarkFile, mark);
        if (!in_folder) return naming(in_folder.take_error(), place.path / kFolderMarkFile);
    }
    return {};
}

void remove_folder_marks(const Swap& swap) {
    for (const auto& place : swap.places)
        if (!place.link.empty() && !place.folder.empty()) ::unlink((place.folder / kFolderMarkFile).c_str());
}

HeldSwap failed_in(Error failure, const fs::path& data_dir, const Swap& swap) {
    HeldSwap held = failed(std::move(failure));
    for (const auto& place : swap.places) {
        if (place.link.empty() || place.folder.empty()) continue;
        for (const fs::path& root : {place.folder, staging_of(place)}) {
            const std::string path = root.string();
            if (!held.reason.starts_with(path) || held.reason.size() == path.size()) continue;
            if (held.reason[path.size()] != '/' && held.reason[path.size()] != ':') continue;
            held.link = data_dir / place.link;
            held.folder = place.folder;
            return held;
        }
    }
    return held;
}

}  // namespace kestrova::database
