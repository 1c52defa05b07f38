#include "database/swap_steps.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <string>

#include "database/swap_files.h"

namespace kestrova::database {

namespace fs = std::filesystem;

namespace {

std::string aside_name(std::size_t step) { return "old-" + std::to_string(step); }

// Flushes folders below a swap's places, each once.
class FolderFlushes {
public:
    // The folder `parts` below `root`, whose path is `path`; nothing when it is absent.
    Status flush(const Fd& root, const fs::path& path, const std::vector<std::string>& parts) {
        const fs::path folder_path = below(path, parts);
        if (!flushed_.insert(folder_path).second) return {};
        auto folder = open_present_folders(root, parts);
        if (!folder) return naming(folder.take_error(), folder_path);
        if (!*folder) return {};
        auto done = flush_folder(**folder);
        if (!done) return naming(done.take_error(), folder_path);
        return {};
    }

private:
    std::set<fs::path> flushed_;
};

// Puts back what a step changed, as far as it got, in one change of a name; run again, at
// any point of a kill, it changes nothing more. It removes no file but the one it staged.
Status undo_step(const PlaceFolders& f, const SwapStep& step, std::size_t index) {
    KV_ASSIGN(auto folder, open_present_folders(f.folder, folder_of(step.parts)));
    if (!folder) return {};  // nothing was ever put there
    const std::string& name = step.parts.back();
    if (step.stood == Stood::file) {
        // The old file is aside until it is back. A kill between the step's link and its
        // rename leaves both names on the old file, where a rename would change nothing.
        const std::string aside = aside_name(index);
        KV_ASSIGN(const auto kept, identity_at(f.aside, aside));
        if (!kept) return {};
        KV_ASSIGN(const auto there, identity_at(*folder, name));
        if (kept == there) {
            if (::unlinkat(f.aside.get(), aside.c_str(), 0) != 0 && errno != ENOENT) return system_error_text(errno);
            return {};
        }
        if (::renameat(f.aside.get(), aside.c_str(), folder->get(), name.c_str()) != 0) return system_error_text(errno);
        return {};
    }
    if (step.stood == Stood::unknown || !step.staged) return {};
    // No file stood there: the file there now is the staged one once it left the staging folder.
    KV_ASSIGN(auto from, open_present_folders(f.staged, folder_of(step.parts)));
    if (!from) return {};
    KV_ASSIGN(const bool still_staged, present_at(*from, name));
    if (still_staged) return {};
    KV_ASSIGN(const bool placed, present_at(*folder, name));
    if (placed && ::unlinkat(folder->get(), name.c_str(), 0) != 0 && errno != ENOENT) return system_error_text(errno);
    return {};
}

}  // namespace

std::vector<StepAt> steps_in_order(const Swap& swap) {
    std::vector<StepAt> steps;
    for (std::size_t p = 0; p < swap.places.size(); ++p)
        for (std::size_t i = 0; i < swap.places[p].steps.size(); ++i) steps.push_back({p, i});
    return steps;
}

Result<bool> set_aside(const PlaceFolders& f, FolderBelow& in_place, const SwapStep& step, std::size_t index) {
    KV_ASSIGN(const Fd* opened, in_place.open(folder_of(step.parts)));
    const Fd& folder = *opened;
    const std::string& name = step.parts.back();
    const std::string aside = aside_name(index);
    KV_ASSIGN(bool exists, file_at(folder, name));
    if (exists != (step.stood == Stood::file)) return system_error_text(exists ? EEXIST : ENOENT);
    if (!exists) return false;
    // A second name keeps the old file while the new one replaces it in one rename.
    if (step.staged && ::linkat(folder.get(), name.c_str(), f.aside.get(), aside.c_str(), 0) == 0) return false;
    if (::renameat(folder.get(), name.c_str(), f.aside.get(), aside.c_str()) != 0) return system_error_text(errno);
    return true;
}

Status put_in_place(FolderBelow& in_place, FolderBelow& staged, const SwapStep& step) {
    if (!step.staged) return {};
    KV_ASSIGN(const Fd* folder, in_place.open(folder_of(step.parts)));
    KV_ASSIGN(const Fd* from, staged.open(folder_of(step.parts)));
    const std::string& name = step.parts.back();
    if (::renameat(from->get(), name.c_str(), folder->get(), name.c_str()) != 0) return system_error_text(errno);
    return {};
}

PlacesStatus undo_steps(const SwapFolders& f, const Swap& swap, std::size_t count) {
    const auto steps = steps_in_order(swap);
    PlacesStatus result;
    for (std::size_t i = count; i-- > 0;) {
        const auto& place = f.places[steps[i].place];
        const auto& step = swap.places[steps[i].place].steps[steps[i].index];
        auto undone = undo_step(place, step, steps[i].index);
        if (!undone && result) result = {steps[i].place, naming(undone.take_error(), below(place.path, step.parts))};
    }
    return result;
}

PlacesStatus flush_steps(const SwapFolders& f, const Swap& swap, std::size_t first, std::size_t end) {
    const auto steps = steps_in_order(swap);
    FolderFlushes flushes;
    for (std::size_t i = first; i < end && i < steps.size(); ++i) {
        const auto& place = f.places[steps[i].place];
        const auto parts = folder_of(swap.places[steps[i].place].steps[steps[i].index].parts);
        Status done = flushes.flush(place.aside, place.staging_path / "old", {});
        if (done) done = flushes.flush(place.folder, place.path, parts);
        if (done) done = flushes.flush(place.staged, place.staging_path / "new", parts);
        if (!done) return {steps[i].place, std::move(done)};
    }
    return {};
}

Status flush_asides(const SwapFolders& f, const Swap& swap, const std::vector<bool>& left) {
    const auto steps = steps_in_order(swap);
    FolderFlushes flushes;
    // A place's aside folder before any folder a file left for it: on a disk that keeps no
    // order of its own, the other way round could lose the file from both.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto& place = f.places[steps[i].place];
        KV_TRY(flushes.flush(place.aside, place.staging_path / "old", {}));
        if (!left[i]) continue;
        const auto& step = swap.places[steps[i].place].steps[steps[i].index];
        KV_TRY(flushes.flush(place.folder, place.path, folder_of(step.parts)));
    }
    return {};
}

Result<bool> committed(const SwapFolders& f, const Swap& swap) {
    const auto& place = f.places.back();
    const SwapStep& last = swap.places.back().steps.back();
    auto from = open_present_folders(place.staged, folder_of(last.parts));
    if (!from) return naming(from.take_error(), below(place.staging_path / "new", folder_of(last.parts)));
    if (!*from) return naming(system_error_text(ENOENT), below(place.staging_path / "new", folder_of(last.parts)));
    auto staged = present_at(**from, last.parts.back());
    if (!staged) return naming(staged.take_error(), below(place.staging_path / "new", last.parts));
    return !*staged;
}

PlacesStatus fill_in_what_stood(const SwapFolders& f, Swap& swap) {
    const auto steps = steps_in_order(swap);
    std::vector<bool> aside(steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto& place = f.places[steps[i].place];
        const std::string aside_file = aside_name(steps[i].index);
        auto found = present_at(place.aside, aside_file);
        if (!found) return {steps[i].place, naming(found.take_error(), place.staging_path / "old" / aside_file)};
        aside[i] = *found;
    }
    const auto last_aside = std::find(aside.rbegin(), aside.rend(), true);
    const std::size_t known = static_cast<std::size_t>(aside.rend() - last_aside);
    for (std::size_t i = 0; i < steps.size(); ++i)
        swap.places[steps[i].place].steps[steps[i].index].stood =
            aside[i] ? Stood::file : i < known ? Stood::nothing : Stood::unknown;
    return {};
}

}  // namespace kestrova::database
