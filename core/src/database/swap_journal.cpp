#include "database/swap_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <optional>
#include <string_view>

#include "base/no_follow.h"
#include "base/path_within.h"
#include "database/swap_journal_text.h"

namespace kestrova::database {
namespace {

namespace fs = std::filesystem;

constexpr const char* kJournalBeingWritten = "journal";  // in the data folder's staging folder

std::vector<std::string> folder_of(const std::vector<std::string>& parts) {
    return std::vector<std::string>(parts.begin(), parts.end() - 1);
}

std::string aside_name(std::size_t step) { return "old-" + std::to_string(step); }

bool path_present(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool present(const Fd& folder, const std::string& name) {
    struct stat info {};
    return ::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// The device and inode of what stands at `name`, not following a link; none when nothing does.
std::optional<std::pair<dev_t, ino_t>> identity_at(const Fd& folder, const std::string& name) {
    struct stat info {};
    if (::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    return std::pair{info.st_dev, info.st_ino};
}

// Whether something stands at `name`, not following a link; a folder fails, so that no
// step meets one.
Result<bool> file_at(const Fd& folder, const std::string& name) {
    struct stat info {};
    if (::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return false;
        return system_error_text(errno);
    }
    if (S_ISDIR(info.st_mode)) return system_error_text(EISDIR);
    return true;
}

// A place's own folder and the two of its staging folder.
struct PlaceFolders {
    Fd folder;
    Fd staged;  // "new"
    Fd aside;   // "old"
};

struct SwapFolders {
    Fd data;
    Fd staging;  // the data folder's
    std::vector<std::optional<PlaceFolders>> places;  // none: a place whose staging folder is gone
};

Result<PlaceFolders> open_staged_and_aside(Fd folder, const Fd& staging) {
    KV_ASSIGN(Fd staged, open_folders(staging, {"new"}, false));
    KV_ASSIGN(Fd aside, open_folders(staging, {"old"}, false));
    return PlaceFolders{std::move(folder), std::move(staged), std::move(aside)};
}

Error naming(Error failure, const fs::path& path) { return error(failure.text + ": " + path.string()); }

// The folder a linked place's files go to: the one its journal names, or, in a previous
// release's journal, the one its link points to now.
Result<fs::path> folder_of_place(const fs::path& data_dir, const SwapPlace& place) {
    if (!place.folder.empty()) return place.folder;
    return resolved_path(data_dir / place.link);
}

// A linked place's staging folder, beside its folder.
Result<fs::path> staging_of(const fs::path& data_dir, const SwapPlace& place) {
    KV_ASSIGN(fs::path folder, folder_of_place(data_dir, place));
    return folder.parent_path() / place.staging;
}

ino_t inode_of(const Fd& folder) {
    struct stat info {};
    return ::fstat(folder.get(), &info) == 0 ? info.st_ino : 0;
}

// Names for the journal the folder a linked place's link leads to now.
Status record_folder(const fs::path& data_dir, SwapPlace& place) {
    KV_ASSIGN(place.folder, resolved_path(data_dir / place.link));
    auto folder = open_root_folder(place.folder);
    if (!folder) return naming(folder.take_error(), place.folder);
    place.folder_inode = inode_of(*folder);
    return {};
}

// The text of a start that finds a linked place's link no longer leading to the folder its
// swap worked in: `now` says where it leads.
Error moved_link_refusal(const fs::path& link, const SwapPlace& place, const std::string& now) {
    return error("Lần khôi phục trước bị ngắt giữa chừng khi đang ghi vào thư mục " + place.folder.string() +
                 " qua liên kết " + link.string() + ", nhưng " + now + ". Hãy trỏ liên kết " + link.string() +
                 " trở lại đúng thư mục " + place.folder.string() +
                 " (đặt thư mục ấy về chỗ cũ nếu đã chuyển hoặc thay nó) rồi mở lại chương trình: lần khôi phục dở sẽ "
                 "được hoàn tất hoặc hoàn tác. Đến lúc đó dữ liệu và các thư mục tạm của nó được giữ nguyên.");
}

// The folder a journal names for a linked place, refused unless it is still there and its
// link still leads to it.
Result<Fd> open_journalled_folder(const fs::path& data_dir, const SwapPlace& place) {
    const fs::path link = data_dir / place.link;
    auto now = resolved_path(link);
    if (!now) return moved_link_refusal(link, place, "liên kết nay không dẫn tới thư mục nào");
    if (*now != place.folder) return moved_link_refusal(link, place, "liên kết nay dẫn tới " + now->string());
    auto folder = open_root_folder(place.folder);
    if (!folder) return moved_link_refusal(link, place, "thư mục ấy nay không mở được (" + folder.error_text() + ")");
    if (inode_of(*folder) != place.folder_inode)
        return moved_link_refusal(link, place, "thư mục đang ở chỗ ấy nay là một thư mục khác");
    return std::move(*folder);
}

// A linked place's folders; none when its staging folder is gone.
Result<std::optional<PlaceFolders>> open_linked_place(const fs::path& data_dir, const SwapPlace& place) {
    auto folder = place.folder.empty() ? open_root_folder(data_dir / place.link) : open_journalled_folder(data_dir, place);
    if (!folder && place.folder.empty()) return naming(folder.take_error(), data_dir / place.link);
    if (!folder) return folder.take_error();
    KV_ASSIGN(fs::path staging_path, staging_of(data_dir, place));
    auto staging = open_root_folder(staging_path);
    if (!staging && !path_present(staging_path)) return std::optional<PlaceFolders>();
    if (!staging) return naming(staging.take_error(), staging_path);
    KV_ASSIGN(PlaceFolders opened, open_staged_and_aside(std::move(*folder), *staging));
    return std::optional<PlaceFolders>(std::move(opened));
}

// The data folder's staging folder opened as `f.staging`; the places' folders opened here.
Status open_places(SwapFolders& f, const fs::path& data_dir, const Swap& swap) {
    for (const auto& place : swap.places) {
        if (place.link.empty()) {
            Fd folder(::dup(f.data.get()));
            if (folder.get() < 0) return system_error_text(errno);
            KV_ASSIGN(PlaceFolders opened, open_staged_and_aside(std::move(folder), f.staging));
            f.places.emplace_back(std::move(opened));
            continue;
        }
        KV_ASSIGN(auto opened, open_linked_place(data_dir, place));
        f.places.push_back(std::move(opened));
    }
    return {};
}

Result<SwapFolders> open_swap_folders(const fs::path& data_dir, const std::vector<std::string>& staging) {
    KV_ASSIGN(Fd data, open_root_folder(data_dir));
    KV_ASSIGN(Fd folder, open_folders(data, staging, false));
    return SwapFolders{std::move(data), std::move(folder), {}};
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
    if (exists != step.had_file) return system_error_text(exists ? EEXIST : ENOENT);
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
// any point of a kill, it changes nothing more.
Status undo_step(const PlaceFolders& f, const SwapStep& step, std::size_t index) {
    auto folder = open_folders(f.folder, folder_of(step.parts), false);
    if (!folder) return {};  // nothing was ever put there
    const std::string& name = step.parts.back();
    if (step.had_file) {
        // The old file is aside until it is back. A kill between the step's link and its
        // rename leaves both names on the old file, where a rename would change nothing.
        const std::string aside = aside_name(index);
        const auto kept = identity_at(f.aside, aside);
        if (!kept) return {};
        if (kept == identity_at(*folder, name)) {
            if (::unlinkat(f.aside.get(), aside.c_str(), 0) != 0 && errno != ENOENT) return system_error_text(errno);
            return {};
        }
        if (::renameat(f.aside.get(), aside.c_str(), folder->get(), name.c_str()) != 0) return system_error_text(errno);
        return {};
    }
    if (!step.staged) return {};
    // No file stood there: the file there now is the staged one once it left the staging folder.
    auto from = open_folders(f.staged, folder_of(step.parts), false);
    if (!from || present(*from, name) || !present(*folder, name)) return {};
    if (::unlinkat(folder->get(), name.c_str(), 0) != 0 && errno != ENOENT) return system_error_text(errno);
    return {};
}

// The first `count` steps in order, undone from the last down; all of them tried, the first
// failure returned. A place whose staging folder is gone has nothing left to undo.
Status undo_steps(const SwapFolders& f, const Swap& swap, std::size_t count) {
    const auto steps = steps_in_order(swap);
    Status result;
    for (std::size_t i = count; i-- > 0;) {
        const auto& place = f.places[steps[i].place];
        if (!place) continue;
        auto undone = undo_step(*place, swap.places[steps[i].place].steps[steps[i].index], steps[i].index);
        if (!undone && result) result = std::move(undone);
    }
    return result;
}

// The swap has its commit once the last staged file has left the data folder's staging folder.
bool committed(const SwapFolders& f, const Swap& swap) {
    const SwapStep& last = swap.places.back().steps.back();
    auto staged = open_folders(f.staging, {"new"}, false);
    if (!staged) return false;
    auto from = open_folders(*staged, folder_of(last.parts), false);
    return from && !present(*from, last.parts.back());
}

// What a previous release's journal leaves unsaid, read off the files before anything is
// undone: a file stood in a step's place when its old content is aside (a step that has not
// run has nothing aside and nothing to undo, whatever stood there), and a linked place's
// folder is the one its link leads to now.
Status fill_in_what_stood(const fs::path& data_dir, const SwapFolders& f, Swap& swap) {
    for (std::size_t p = 0; p < swap.places.size(); ++p) {
        auto& place = swap.places[p];
        for (std::size_t i = 0; i < place.steps.size(); ++i)
            place.steps[i].had_file = f.places[p] && present(f.places[p]->aside, aside_name(i));
        if (!place.link.empty()) KV_TRY(record_folder(data_dir, place));
    }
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
        if (::fsync(f.data.get()) != 0) return system_error_text(errno);
        return Journal(std::move(file));
    }
    // The swap is over; the lock goes with the descriptor.
    void remove(const SwapFolders& f) { ::unlinkat(f.data.get(), kSwapJournal, 0); }

private:
    explicit Journal(Fd file) : file_(std::move(file)) {}
    Fd file_;
};

Result<std::string> read_all(const Fd& file) {
    std::string text;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return system_error_text(errno);
        if (n == 0) return text;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

// Removes the swap's staging folders; failures are passed over.
void remove_staging(const fs::path& data_dir, const Swap& swap) {
    std::error_code ignored;
    fs::path staging = data_dir;
    for (const auto& part : swap.staging) staging /= part;
    fs::remove_all(staging, ignored);
    for (const auto& place : swap.places) {
        if (place.link.empty()) continue;
        if (auto linked = staging_of(data_dir, place)) fs::remove_all(*linked, ignored);
    }
}

// The journal of a swap cut short, locked; none when there is none. One that another
// process's finish replaced while this waited is read again.
Result<std::optional<Fd>> lock_journal(const fs::path& data_dir) {
    for (;;) {
        Fd file(::open((data_dir / kSwapJournal).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (file.get() < 0) {
            const int code = errno;
            if (code == ENOENT || !swap_interrupted(data_dir)) return std::optional<Fd>();
            return system_error_text(code);
        }
        while (::flock(file.get(), LOCK_EX) != 0)
            if (errno != EINTR) return system_error_text(errno);
        struct stat info {};
        if (::fstat(file.get(), &info) != 0) return system_error_text(errno);
        if (info.st_nlink > 0) return std::optional<Fd>(std::move(file));
    }
}

}  // namespace

Status run_swap(const fs::path& data_dir, const Swap& planned) {
    assert(!planned.places.empty() && planned.places.back().link.empty() && planned.places.back().steps.back().staged);
    assert(std::all_of(planned.places.begin(), planned.places.end(), [](const SwapPlace& p) {
        return p.link.empty() == p.staging.empty() && (p.link.empty() || p.staging.starts_with(kLinkedStagingPrefix));
    }));
    Swap swap = planned;
    KV_ASSIGN(SwapFolders f, open_swap_folders(data_dir, swap.staging));
    // Each linked place is worked in as the folder its link leads to now, named in the journal.
    for (auto& place : swap.places)
        if (!place.link.empty()) KV_TRY(record_folder(data_dir, place));
    KV_TRY(open_places(f, data_dir, swap));
    for (std::size_t p = 0; p < swap.places.size(); ++p) {
        if (!f.places[p]) return system_error_text(ENOENT);
        for (auto& step : swap.places[p].steps) {
            KV_ASSIGN(Fd folder, open_folders(f.places[p]->folder, folder_of(step.parts), true));
            KV_ASSIGN(step.had_file, file_at(folder, step.parts.back()));
        }
    }
    // The journal is the one file the swap writes; a disk without room for it is the data folder's.
    auto written = Journal::write(f, swap);
    if (!written) return error(data_dir.string() + ": " + written.error_text());
    Journal journal = std::move(*written);
    const auto steps = steps_in_order(swap);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto& [place, index] = steps[i];
        auto done = run_step(*f.places[place], swap.places[place].steps[index], index);
        if (done) continue;
        // An undo that fails part-way keeps the journal: the next open tries again.
        if (undo_steps(f, swap, i + 1)) journal.remove(f);
        return done;
    }
    journal.remove(f);
    return {};
}

bool swap_interrupted(const fs::path& data_dir) { return path_present(data_dir / kSwapJournal); }

Status finish_interrupted_swap(const fs::path& data_dir) {
    KV_ASSIGN(auto file, lock_journal(data_dir));
    if (!file) return {};
    KV_ASSIGN(std::string text, read_all(*file));
    // A journal that no swap wrote cannot say what to undo: it is dropped, the files left as they are.
    auto journalled = parse_journal(text);
    std::optional<Journal> rewritten;
    if (journalled) {
        Swap& swap = journalled->swap;
        fs::path staging = data_dir;
        for (const auto& part : swap.staging) staging /= part;
        auto folders = open_swap_folders(data_dir, swap.staging);
        // Without its staging folder nothing is left to finish or undo.
        if (!folders && path_present(staging)) return folders.take_error();
        if (folders) {
            // A linked folder out of reach (its disk away), or no longer the one its link
            // leads to, keeps the journal for a later open.
            KV_TRY(open_places(*folders, data_dir, swap));
            if (!committed(*folders, swap)) {
                if (!journalled->records_before) {
                    KV_TRY(fill_in_what_stood(data_dir, *folders, swap));
                    KV_ASSIGN(Journal journal, Journal::write(*folders, swap));
                    rewritten.emplace(std::move(journal));
                }
                KV_TRY(undo_steps(*folders, swap, steps_in_order(swap).size()));
            }
        }
    }
    KV_ASSIGN(Fd data, open_root_folder(data_dir));
    if (::unlinkat(data.get(), kSwapJournal, 0) != 0) return system_error_text(errno);
    // Only once the journal is gone: a staging folder without one is a start's to remove.
    if (journalled) remove_staging(data_dir, journalled->swap);
    return {};
}

}  // namespace kestrova::database
