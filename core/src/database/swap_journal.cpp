#include "database/swap_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <utility>

#include "base/no_follow.h"
#include "base/path_within.h"
#include "database/swap_files.h"
#include "database/swap_folders.h"
#include "database/swap_journal_text.h"
#include "database/swap_made_folders.h"
#include "database/swap_marks.h"
#include "database/swap_steps.h"

namespace kestrova::database {
namespace {

namespace fs = std::filesystem;

constexpr const char* kJournalBeingWritten = "journal";  // in the data folder's staging folder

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

// Undoes every step, flushes what that changed, then removes the folders the swap made.
PlacesStatus undo_swap(const SwapFolders& f, const Swap& swap) {
    const std::size_t count = steps_in_order(swap).size();
    if (auto undone = undo_steps(f, swap, count); !undone) return undone;
    if (auto flushed = flush_steps(f, swap, 0, count); !flushed) return flushed;
    return remove_made_folders(f, swap);
}

// Undoes a swap not yet committed, removing the folders it made, or finishes one that is,
// and flushes what that changed. A journal that leaves what stood in each place unsaid is
// first written anew in full, in the current format, once the marks that format promises
// are there; `journalled` then holds the swap as that journal has it.
PlacesStatus settle(const fs::path& data_dir, const SwapFolders& f, JournalledSwap& journalled,
                    std::optional<Journal>& rewritten) {
    Swap& swap = journalled.swap;
    const std::size_t data_place = swap.places.size() - 1;
    const std::size_t count = steps_in_order(swap).size();
    auto done = committed(f, swap);
    if (!done) return {data_place, done.take_error()};
    if (*done) return flush_steps(f, swap, 0, count);
    if (!journalled.format.says_what_stood()) {
        if (auto filled = fill_in_what_stood(f, swap); !filled) return filled;
        if (auto marked = leave_marks(f, swap); !marked) return marked;
        auto journal = Journal::write(f, swap);
        if (!journal) return {data_place, naming(journal.take_error(), data_dir / kSwapJournal)};
        rewritten.emplace(std::move(*journal));
        journalled.format = JournalFormat{};
    }
    return undo_swap(f, swap);
}

// The steps, each old file set aside, then what that changed flushed, then the staged
// files put in place and flushed, then the commit and its flush. A failure before the
// commit undoes the swap; an undo that fails part-way keeps the journal, and the next
// start tries again.
Result<Committed> run_steps(const SwapFolders& f, Swap& swap, Journal& journal) {
    const auto steps = steps_in_order(swap);
    const std::size_t count = steps.size();
    auto undone = [&](Status failure) -> Result<Committed> {
        if (undo_swap(f, swap)) static_cast<void>(remove_journal(f.data));
        return failure.take_error();
    };
    // Each place's folders opened as its steps come to them, once the made ones are there.
    std::vector<FolderBelow> in_place;
    std::vector<FolderBelow> staged;
    for (const auto& place : f.places) {
        in_place.emplace_back(place.folder);
        staged.emplace_back(place.staged);
    }
    auto step_of = [&](std::size_t i) -> const SwapStep& { return swap.places[steps[i].place].steps[steps[i].index]; };
    auto step_failure = [&](std::size_t i, Error failure) {
        return naming(std::move(failure), below(f.places[steps[i].place].path, step_of(i).parts));
    };
    auto put = [&](std::size_t first, std::size_t end) -> Status {
        for (std::size_t i = first; i < end; ++i) {
            const std::size_t place = steps[i].place;
            auto done = put_in_place(in_place[place], staged[place], step_of(i));
            if (!done) return step_failure(i, done.take_error());
        }
        return {};
    };
    if (auto made = make_folders(f, swap); !made) {
        // Written again first, naming only the folders made: no undo removes one it did not make.
        if (auto again = Journal::write(f, swap)) journal = std::move(*again);
        return undone(std::move(made));
    }
    std::vector<bool> left(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto [place, index] = steps[i];
        auto aside = set_aside(f.places[place], in_place[place], step_of(i), index);
        if (!aside) return undone(step_failure(i, aside.take_error()));
        left[i] = *aside;
    }
    if (auto flushed = flush_asides(f, swap, left); !flushed) return undone(std::move(flushed));
    if (auto placed = put(0, count - 1); !placed) return undone(std::move(placed));
    if (auto flushed = flush_steps(f, swap, 0, count); !flushed) return undone(std::move(flushed).status());
    if (auto placed = put(count - 1, count); !placed) return undone(std::move(placed));
    // Once committed, a flush that fails keeps the journal: the next start flushes again.
    if (auto flushed = flush_steps(f, swap, count - 1, count); !flushed)
        return Committed{std::move(flushed).status().take_error()};
    static_cast<void>(remove_journal(f.data));
    return Committed{};
}

}  // namespace

std::string folder_mark_name(std::string_view staging) { return std::string(staging) + ".mark"; }

bool is_swap_own_name(std::string_view name) { return name.starts_with(kLinkedStagingPrefix); }

Result<Committed> run_swap(const fs::path& data_dir, const Swap& planned) {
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
    KV_ASSIGN(SwapFolders f, open_data_folders(data_dir, swap));
    KV_TRY(open_places(f, swap).status());
    KV_TRY(plan_folders(f, swap));
    KV_TRY(flush_staged(f));
    auto ran = [&]() -> Result<Committed> {
        KV_TRY(leave_marks(f, swap).status());
        // The journal is the one file the swap writes in the data folder; a disk without room
        // for it is the data folder's.
        auto written = Journal::write(f, swap);
        if (!written) return error(data_dir.string() + ": " + written.error_text());
        Journal journal = std::move(*written);
        return run_steps(f, swap, journal);
    }();
    if (!swap_interrupted(data_dir)) remove_folder_marks(swap, marks_of(swap));
    return ran;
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
            const Marks marks = marks_of(swap, journalled->format);
            for (auto& place : swap.places)
                if (!place.link.empty())
                    if (auto held = recognise(data_dir, place, marks)) return held;
            auto folders = open_data_folders(data_dir, swap);
            if (!folders) return failed(folders.take_error());
            auto opened = open_places(*folders, swap);
            if (!opened) return failed_in(opened.take_failure(), data_dir, swap);
            auto settled = settle(data_dir, *folders, *journalled, rewritten);
            if (!settled) return failed_in(settled.take_failure(), data_dir, swap);
        }
    }
    auto data = open_root_folder(data_dir);
    if (!data) return failed(naming(data.take_error(), data_dir));
    auto removed = remove_journal(*data);
    if (!removed) return failed(naming(removed.take_error(), data_dir / kSwapJournal));
    // Only once the journal is gone: a staging folder without one is a start's to remove.
    if (journalled) {
        remove_folder_marks(journalled->swap, marks_of(journalled->swap, journalled->format));
        remove_staging(data_dir, journalled->swap);
    }
    return std::nullopt;
}

}  // namespace kestrova::database
