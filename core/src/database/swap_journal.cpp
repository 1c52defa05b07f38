#include "database/swap_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <set>
#include <utility>

#include "base/no_follow.h"
#include "base/path_within.h"
#include "database/swap_files.h"
#include "database/swap_journal_text.h"

namespace kestrova::database {
namespace {

namespace fs = std::filesystem;

constexpr const char* kJournalBeingWritten = "journal";  // in the data folder's staging folder

std::vector<std::string> folder_of(const std::vector<std::string>& parts) {
    return std::vector<std::string>(parts.begin(), parts.end() - 1);
}

fs::path below(fs::path folder, const std::vector<std::string>& parts) {
    for (const auto& part : parts) folder /= part;
    return folder;
}

std::string aside_name(std::size_t step) { return "old-" + std::to_string(step); }

Error naming(Error failure, const fs::path& path) { return error(path.string() + ": " + failure.text); }

// A place's own folder and its staging folder with the two in it, and their paths for texts.
struct PlaceFolders {
    Fd folder;
    Fd staging;
    Fd staged;  // "new"
    Fd aside;   // "old"
    fs::path path;
    fs::path staging_path;
};

struct SwapFolders {
    Fd data;
    Fd staging;  // the data folder's
    std::vector<PlaceFolders> places;
};

Result<PlaceFolders> open_place(Fd folder, Fd staging, fs::path path, fs::path staging_path) {
    auto staged = open_folders(staging, {"new"}, false);
    if (!staged) return naming(staged.take_error(), staging_path / "new");
    auto aside = open_folders(staging, {"old"}, false);
    if (!aside) return naming(aside.take_error(), staging_path / "old");
    return PlaceFolders{std::move(folder), std::move(staging), std::move(*staged), std::move(*aside), std::move(path),
                        std::move(staging_path)};
}

// A linked place's staging folder, beside its folder.
fs::path staging_of(const SwapPlace& place) { return place.folder.parent_path() / place.staging; }

Result<PlaceFolders> open_linked_place(const SwapPlace& place) {
    auto folder = open_root_folder(place.folder);
    if (!folder) return naming(folder.take_error(), place.folder);
    const fs::path staging_path = staging_of(place);
    auto staging = open_root_folder(staging_path);
    if (!staging) return naming(staging.take_error(), staging_path);
    return open_place(std::move(*folder), std::move(*staging), place.folder, staging_path);
}

Result<SwapFolders> open_swap_folders(const fs::path& data_dir, const Swap& swap) {
    auto data = open_root_folder(data_dir);
    if (!data) return naming(data.take_error(), data_dir);
    auto staging = open_folders(*data, swap.staging, false);
    if (!staging) return naming(staging.take_error(), below(data_dir, swap.staging));
    SwapFolders f{std::move(*data), std::move(*staging), {}};
    for (const auto& place : swap.places) {
        if (!place.link.empty()) {
            KV_ASSIGN(PlaceFolders opened, open_linked_place(place));
            f.places.push_back(std::move(opened));
            continue;
        }
        Fd folder(::dup(f.data.get()));
        Fd staging_copy(::dup(f.staging.get()));
        if (folder.get() < 0 || staging_copy.get() < 0) return system_error_text(errno);
        KV_ASSIGN(PlaceFolders opened,
                  open_place(std::move(folder), std::move(staging_copy), data_dir, below(data_dir, swap.staging)));
        f.places.push_back(std::move(opened));
    }
    return f;
}

HeldSwap failed(Error failure) {
    HeldSwap held;
    held.reason = std::move(failure.text);
    return held;
}

// Whether the link of a linked place still leads to the folder its swap worked in, and the
// staging folder the swap left beside that folder is there, bearing its mark when `mark` is
// set. A previous release's journal names no folder: it is the one the link leads to now.
std::optional<HeldSwap> recognise(const fs::path& data_dir, SwapPlace& place, const std::optional<std::string>& mark) {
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
    held.at = staging_of(place);
    auto staging = open_present_root(held.at);
    if (!staging) return failed(naming(staging.take_error(), held.at));
    if (!*staging) {
        held.found = HeldSwap::Found::staging_missing;
        return held;
    }
    if (!mark) return std::nullopt;
    auto marked = text_at(**staging, kSwapMarkFile);
    if (!marked) return failed(naming(marked.take_error(), held.at / kSwapMarkFile));
    if (*marked == mark) return std::nullopt;
    held.found = HeldSwap::Found::staging_foreign;
    return held;
}

// Leaves the swap's mark in each linked place's staging folder, on its disk.
Status leave_marks(const SwapFolders& f, const Swap& swap) {
    const std::string mark = swap_mark(swap);
    for (std::size_t p = 0; p < swap.places.size(); ++p) {
        if (swap.places[p].link.empty()) continue;
        const auto& place = f.places[p];
        auto written = [&]() -> Status {
            KV_ASSIGN(Fd file, create_new_file(place.staging, kSwapMarkFile));
            KV_TRY(write_all(file, mark));
            if (::fsync(file.get()) != 0) return system_error_text(errno);
            KV_TRY(file.close());
            return flush_folder(place.staging);
        }();
        if (!written) return naming(written.take_error(), place.staging_path / kSwapMarkFile);
    }
    return {};
}

// A step by its place, in the order the swap runs them.
struct StepAt {
    std::size_t place;
    std::size_t index;  // within its place
};

std::vector<StepAt> steps_in_order(const Swap& swap) {
    std::vector<StepAt> steps;
    for (std::size_t p = 0; p < swap.places.size(); ++p)
        for (std::size_t i = 0; i < swap.places[p].steps.size(); ++i) steps.push_back({p, i});
    return steps;
}

// A file that came or went since the swap began fails its step, and the swap is undone.
Status run_step(const PlaceFolders& f, const SwapStep& step, std::size_t index) {
    KV_ASSIGN(Fd folder, open_folders(f.folder, folder_of(step.parts), false));
    const std::string& name = step.parts.back();
    const std::string aside = aside_name(index);
    KV_ASSIGN(bool exists, file_at(folder, name));
    if (exists != (step.stood == Stood::file)) return system_error_text(exists ? EEXIST : ENOENT);
    if (!step.staged) {
        if (exists && ::renameat(folder.get(), name.c_str(), f.aside.get(), aside.c_str()) != 0)
            return system_error_text(errno);
        return {};
    }
    KV_ASSIGN(Fd from, open_folders(f.staged, folder_of(step.parts), false));
    // A second name keeps the old file while the new one replaces it in one rename; where
    // hard links are not to be had, it moves aside for that moment.
    if (exists && ::linkat(folder.get(), name.c_str(), f.aside.get(), aside.c_str(), 0) != 0 &&
        ::renameat(folder.get(), name.c_str(), f.aside.get(), aside.c_str()) != 0)
        return system_error_text(errno);
    if (::renameat(from.get(), name.c_str(), folder.get(), name.c_str()) != 0) return system_error_text(errno);
    return {};
}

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

// The first `count` steps in order, undone from the last down; all of them tried, the first
// failure returned, naming the step's file.
Status undo_steps(const SwapFolders& f, const Swap& swap, std::size_t count) {
    const auto steps = steps_in_order(swap);
    Status result;
    for (std::size_t i = count; i-- > 0;) {
        const auto& place = f.places[steps[i].place];
        const auto& step = swap.places[steps[i].place].steps[steps[i].index];
        auto undone = undo_step(place, step, steps[i].index);
        if (!undone && result) result = naming(undone.take_error(), below(place.path, step.parts));
    }
    return result;
}

// Flushes to their disks the folders that the steps from `first` to before `end` change, or
// that their undo changes: the file's own folder, its staged folder and the aside folder.
Status flush_steps(const SwapFolders& f, const Swap& swap, std::size_t first, std::size_t end) {
    const auto steps = steps_in_order(swap);
    std::set<fs::path> flushed;
    auto flush = [&](const Fd& root, const fs::path& path, const std::vector<std::string>& parts) -> Status {
        const fs::path folder_path = below(path, parts);
        if (!flushed.insert(folder_path).second) return {};
        auto folder = open_present_folders(root, parts);
        if (!folder) return naming(folder.take_error(), folder_path);
        if (!*folder) return {};
        auto done = flush_folder(**folder);
        if (!done) return naming(done.take_error(), folder_path);
        return {};
    };
    for (std::size_t i = first; i < end && i < steps.size(); ++i) {
        const auto& place = f.places[steps[i].place];
        const auto parts = folder_of(swap.places[steps[i].place].steps[steps[i].index].parts);
        KV_TRY(flush(place.folder, place.path, parts));
        KV_TRY(flush(place.staged, place.staging_path / "new", parts));
        KV_TRY(flush(place.aside, place.staging_path / "old", {}));
    }
    return {};
}

// The swap has its commit once the last staged file has left the data folder's staging folder.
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

// What a previous release's journal leaves unsaid, read off the files before anything is
// undone: a file stood in a step's place when its old content is aside. Where nothing is
// aside, none stood there if a later step still has its old content aside, since an undo
// runs from the last step down; after the last such step an undo may already have put the
// old file back, and what stood there is not known.
Status fill_in_what_stood(const SwapFolders& f, Swap& swap) {
    const auto steps = steps_in_order(swap);
    std::vector<bool> aside(steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto& place = f.places[steps[i].place];
        auto found = present_at(place.aside, aside_name(steps[i].index));
        if (!found) return naming(found.take_error(), place.staging_path / "old" / aside_name(steps[i].index));
        aside[i] = *found;
    }
    const auto last_aside = std::find(aside.rbegin(), aside.rend(), true);
    const std::size_t known = static_cast<std::size_t>(aside.rend() - last_aside);
    for (std::size_t i = 0; i < steps.size(); ++i)
        swap.places[steps[i].place].steps[steps[i].index].stood =
            aside[i] ? Stood::file : i < known ? Stood::nothing : Stood::unknown;
    return {};
}

// The journal of a swap, locked while the swap or the finish of one runs, so that an open
// in another process waits for it instead of taking it for one cut short.
class Journal {
public:
    // Written in full beside the data folder's staging, then renamed into place over any
    // journal before it.
    static Result<Journal> write(const SwapFolders& f, const Swap& swap) {
        if (::unlinkat(f.staging.get(), kJournalBeingWritten, 0) != 0 && errno != ENOENT) return system_error_text(errno);
        Fd file(::openat(f.staging.get(), kJournalBeingWritten, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                         0600));
        if (file.get() < 0) return system_error_text(errno);
        if (::flock(file.get(), LOCK_EX) != 0) return system_error_text(errno);
        KV_TRY(write_all(file, journal_text(swap)));
        if (::fsync(file.get()) != 0) return system_error_text(errno);
        if (::renameat(f.staging.get(), kJournalBeingWritten, f.data.get(), kSwapJournal) != 0)
            return system_error_text(errno);
        KV_TRY(flush_folder(f.data));
        return Journal(std::move(file));
    }

private:
    explicit Journal(Fd file) : file_(std::move(file)) {}
    Fd file_;
};

// The swap is over: its journal goes, the lock with the descriptor that holds it.
Status remove_journal(const Fd& data) {
    if (::unlinkat(data.get(), kSwapJournal, 0) != 0 && errno != ENOENT) return system_error_text(errno);
    return flush_folder(data);
}

// Removes the swap's staging folders; failures are passed over.
void remove_staging(const fs::path& data_dir, const Swap& swap) {
    std::error_code ignored;
    fs::remove_all(below(data_dir, swap.staging), ignored);
    for (const auto& place : swap.places)
        if (!place.link.empty() && !place.folder.empty()) fs::remove_all(staging_of(place), ignored);
}

// The journal of a swap cut short, locked; none when there is none. One that another
// process's finish replaced while this waited is read again.
Result<std::optional<Fd>> lock_journal(const fs::path& data_dir) {
    for (;;) {
        Fd file(::open((data_dir / kSwapJournal).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (file.get() < 0 && errno == ENOENT) return std::optional<Fd>();
        if (file.get() < 0) return system_error_text(errno);
        while (::flock(file.get(), LOCK_EX) != 0)
            if (errno != EINTR) return system_error_text(errno);
        struct stat info {};
        if (::fstat(file.get(), &info) != 0) return system_error_text(errno);
        if (info.st_nlink > 0) return std::optional<Fd>(std::move(file));
    }
}

// Undoes a swap not yet committed, or finishes one that is, and flushes what that changed;
// the journal is rewritten in full first when it is a previous release's that leaves what
// stood in each place unsaid.
Status settle(const fs::path& data_dir, const SwapFolders& f, Swap& swap, bool records_before,
              std::optional<Journal>& rewritten) {
    const std::size_t count = steps_in_order(swap).size();
    KV_ASSIGN(const bool done, committed(f, swap));
    if (!done) {
        if (!records_before) {
            KV_TRY(fill_in_what_stood(f, swap));
            auto journal = Journal::write(f, swap);
            if (!journal) return naming(journal.take_error(), data_dir / kSwapJournal);
            rewritten.emplace(std::move(*journal));
        }
        KV_TRY(undo_steps(f, swap, count));
    }
    return flush_steps(f, swap, 0, count);
}

}  // namespace

Status run_swap(const fs::path& data_dir, const Swap& planned) {
    assert(!planned.places.empty() && planned.places.back().link.empty() && planned.places.back().steps.back().staged);
    assert(std::all_of(planned.places.begin(), planned.places.end(), [](const SwapPlace& p) {
        return p.link.empty() == p.staging.empty() && (p.link.empty() || p.staging.starts_with(kLinkedStagingPrefix));
    }));
    Swap swap = planned;
    // Each linked place is worked in as the folder its link leads to now, named in the journal.
    for (auto& place : swap.places) {
        if (place.link.empty()) continue;
        KV_ASSIGN(place.folder, resolved_path(data_dir / place.link));
    }
    KV_ASSIGN(SwapFolders f, open_swap_folders(data_dir, swap));
    for (std::size_t p = 0; p < swap.places.size(); ++p) {
        for (auto& step : swap.places[p].steps) {
            KV_ASSIGN(Fd folder, open_folders(f.places[p].folder, folder_of(step.parts), true));
            KV_ASSIGN(const bool exists, file_at(folder, step.parts.back()));
            step.stood = exists ? Stood::file : Stood::nothing;
        }
    }
    KV_TRY(leave_marks(f, swap));
    // The journal is the one file the swap writes in the data folder; a disk without room
    // for it is the data folder's.
    auto written = Journal::write(f, swap);
    if (!written) return error(data_dir.string() + ": " + written.error_text());
    Journal journal = std::move(*written);
    const auto steps = steps_in_order(swap);
    // Every step but the commit, then what they changed flushed, then the commit and its flush.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto& [place, index] = steps[i];
        const auto& step = swap.places[place].steps[index];
        Status done = run_step(f.places[place], step, index);
        if (!done) done = naming(done.take_error(), below(f.places[place].path, step.parts));
        if (done && i + 2 == steps.size()) done = flush_steps(f, swap, 0, i + 1);
        if (done) continue;
        // An undo that fails part-way keeps the journal: the next start tries again.
        if (undo_steps(f, swap, i + 1) && flush_steps(f, swap, 0, i + 1)) static_cast<void>(remove_journal(f.data));
        return done;
    }
    // Once committed, a flush that fails keeps the journal: the next start flushes again.
    KV_TRY(flush_steps(f, swap, steps.size() - 1, steps.size()));
    static_cast<void>(remove_journal(f.data));
    return {};
}

bool swap_interrupted(const fs::path& data_dir) {
    auto present = path_present(data_dir / kSwapJournal);
    return !present || *present;
}

std::optional<HeldSwap> finish_interrupted_swap(const fs::path& data_dir) {
    auto file = lock_journal(data_dir);
    if (!file) return failed(naming(file.take_error(), data_dir / kSwapJournal));
    if (!*file) return std::nullopt;
    auto text = read_whole(**file);
    if (!text) return failed(naming(text.take_error(), data_dir / kSwapJournal));
    // A journal that no swap wrote cannot say what to undo: it is dropped, the files left as they are.
    auto journalled = parse_journal(*text);
    std::optional<Journal> rewritten;
    if (journalled) {
        Swap& swap = journalled->swap;
        // Without its staging folder, on the disk of the journal itself, nothing is left to finish or undo.
        auto staging = path_present(below(data_dir, swap.staging));
        if (!staging) return failed(naming(staging.take_error(), below(data_dir, swap.staging)));
        if (*staging) {
            const auto mark = journalled->marked ? std::optional(swap_mark(swap)) : std::nullopt;
            for (auto& place : swap.places)
                if (!place.link.empty())
                    if (auto held = recognise(data_dir, place, mark)) return held;
            auto folders = open_swap_folders(data_dir, swap);
            if (!folders) return failed(folders.take_error());
            auto settled = settle(data_dir, *folders, swap, journalled->records_before, rewritten);
            if (!settled) return failed(settled.take_error());
        }
    }
    auto data = open_root_folder(data_dir);
    if (!data) return failed(naming(data.take_error(), data_dir));
    auto removed = remove_journal(*data);
    if (!removed) return failed(naming(removed.take_error(), data_dir / kSwapJournal));
    // Only once the journal is gone: a staging folder without one is a start's to remove.
    if (journalled) remove_staging(data_dir, journalled->swap);
    return std::nullopt;
}

}  // namespace kestrova::database
