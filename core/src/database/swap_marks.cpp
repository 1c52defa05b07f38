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

Marks marks_of(const Swap& swap, JournalFormat format) { return {format, mark_text(swap, format)}; }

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
    if (!marks.format.marks_staging()) return std::nullopt;
    auto marked = text_at(**staging, kSwapMarkFile);
    if (!marked) return fail_on_disk(marked.take_error(), held.at / kSwapMarkFile);
    if (*marked != marks.text) {
        held.found = HeldSwap::Found::staging_foreign;
        return held;
    }
    if (!marks.format.marks_folders()) return std::nullopt;
    held.at = place.folder;
    auto folder = open_present_root(place.folder);
    if (!folder) return fail_on_disk(folder.take_error(), place.folder);
    if (*folder) {
        const std::string mark = folder_mark_of(place, marks.format);
        auto in_folder = text_at(**folder, mark);
        if (!in_folder) return fail_on_disk(in_folder.take_error(), place.folder / mark);
        if (*in_folder == marks.text) return std::nullopt;
    }
    held.found = HeldSwap::Found::folder_foreign;
    return held;
}

PlacesStatus leave_marks(const SwapFolders& f, const Swap& swap) {
    const std::string mark = mark_text(swap);
    for (std::size_t p = 0; p < swap.places.size(); ++p) {
        if (swap.places[p].link.empty()) continue;
        const auto& place = f.places[p];
        auto in_staging = write_flushed(place.staging, kSwapMarkFile, mark);
        if (!in_staging) return {p, naming(in_staging.take_error(), place.staging_path / kSwapMarkFile)};
        const std::string name = folder_mark_of(swap.places[p]);
        auto in_folder = write_flushed(place.folder, name, mark);
        if (!in_folder) return {p, naming(in_folder.take_error(), place.path / name)};
    }
    return {};
}

void remove_folder_marks(const Swap& swap, const Marks& marks) {
    for (const auto& place : swap.places) {
        if (place.link.empty() || place.folder.empty()) continue;
        auto folder = open_present_root(place.folder);
        if (!folder || !*folder) continue;
        const std::string mark = folder_mark_of(place, marks.format);
        auto text = text_at(**folder, mark);
        if (text && *text == marks.text) ::unlinkat((*folder)->get(), mark.c_str(), 0);
    }
}

HeldSwap failed_in(PlaceFailure failure, const fs::path& data_dir, const Swap& swap) {
    HeldSwap held = failed(std::move(failure.error));
    const SwapPlace& place = swap.places[failure.place];
    if (place.link.empty() || place.folder.empty()) return held;
    held.link = data_dir / place.link;
    held.folder = place.folder;
    return held;
}

}  // namespace kestrova::database
