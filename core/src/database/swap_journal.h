#pragma once
// Staged files put in place in the data folder all or nothing, also across a kill. The
// steps are written down in a journal in the data folder before the first of them
// (swap_journal_text.h, which tells each format's promises); each step renames one staged
// file over its place, the file it replaces kept in an aside folder, or only moves a file
// aside. The last step is the swap's commit: once its staged file stands in place the swap
// holds, and until then it can be undone step by step. A swap that a kill cut short is
// finished or undone by the next start.
//
// A folder of the data folder that is a symbolic link (the user's evidence kept on
// another disk, say) stays a link: its files are put in the folder it points to, staged
// on that folder's file system, in a staging folder beside it that the journal names. The
// journal also names the folder, and both the folder and the staging folder hold a mark of
// the swap: a swap cut short is finished or undone only in the folder its link led to,
// recognised by those marks, never in another folder put in its place or on another disk
// mounted there. The staging folder and the folder's mark are named for their data folder,
// so that data folders whose links lead to one folder never take each other's.
//
// The folders that the steps lie in and that are not there yet are made once the journal
// names them, and an undo removes them again.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace kestrova::database {

// The journal's name in the data folder.
inline constexpr const char* kSwapJournal = ".swap-journal";

// What stood in a step's place when its swap began. Where a journal does not say, read
// off its files, it may stay unknown, and then the undo leaves what stands there.
enum class Stood : char { nothing = 'n', file = 'o', unknown = 'u' };

struct SwapStep {
    std::vector<std::string> parts;  // the file's path below its place
    bool staged = true;              // false: the file there only moves aside
    Stood stood = Stood::nothing;    // set by run_swap
};

// The names of the staging folders beside linked folders, and of the marks in those
// folders, begin with this.
inline constexpr std::string_view kLinkedStagingPrefix = ".kestrova-restore-";

// The file in which a swap of journal format 5 left its mark in each linked folder, one
// name for every data folder.
inline constexpr const char* kFolderMarkFile = ".kestrova-restore-mark";

// The file in which a swap leaves its mark in a linked folder, named for the staging
// folder beside it, and so for its data folder.
std::string folder_mark_name(std::string_view staging);

// Whether a name in a folder is one of the swap's own, a staging folder or a mark: never
// the user's data, so never backed up, restored or taken for evidence.
bool is_swap_own_name(std::string_view name);

// Where steps put files: the data folder itself, or the folder that one of its links points to.
struct SwapPlace {
    std::string link;     // the link's name in the data folder; empty for the data folder
    std::string staging;  // a linked place's staging folder: its name beside the folder the link points to
    std::vector<SwapStep> steps{};
    // Set by run_swap for a linked place: the folder the link led to, resolved.
    std::filesystem::path folder{};
    // Set by run_swap: the folders it makes below the place, each before those below it.
    std::vector<std::vector<std::string>> made{};
};

struct Swap {
    // A folder below the data folder, on its file system, holding the data folder's staged
    // tree in "new" and an empty folder "old" for the replaced files; a linked place has the
    // same two in its own staging folder. Its path is unique to the swap and is its mark.
    std::vector<std::string> staging;
    std::vector<SwapPlace> places;  // in order; the data folder's last, its last step placing a staged file
};

// A swap that holds: its commit is in place. `unflushed` is a flush after the commit that
// failed, naming the path and why: the journal then stays, and the next open flushes again.
struct Committed {
    std::optional<Error> unflushed;
};

// Runs the steps, making the folders they lie in; a failure before the commit undoes every
// step and removes the folders the swap made before it is returned. Each change is on its
// disk before a later one relies on it: the staged trees and the marks before the journal,
// every old file set aside (and, where it moved, out of the folder it left) before the
// first staged file replaces one, all of it before the commit. The staging folders are the
// caller's to remove afterwards.
Result<Committed> run_swap(const std::filesystem::path& data_dir, const Swap& swap);

// Whether a swap cut short waits for the next start; its staging folders must stay until
// then. Anything but "no such file" for the journal counts as one waiting.
bool swap_interrupted(const std::filesystem::path& data_dir);

// Why a swap cut short can be neither finished nor undone now. Its journal and every file
// it named stay as they are, for a later start.
struct HeldSwap {
    enum class Found {
        link_gone,        // nothing stands at the link's place
        link_dangling,    // the link names `at`, where nothing stands
        link_replaced,    // a folder or file that is no link stands at the link's place
        link_elsewhere,   // the link leads to `at`
        staging_missing,  // the folder holds no staging folder `at`
        staging_foreign,  // the staging folder `at` bears no mark of this swap
        folder_foreign,   // the folder at the place bears no mark of this swap
        failed,           // a step, check or open failed: `reason` names the path and why;
                          // `link` and `folder` are set when it failed in a linked place
    };
    Found found = Found::failed;
    std::filesystem::path link;    // the link in the data folder; empty for the data folder itself
    std::filesystem::path folder;  // the folder the swap worked in
    std::filesystem::path at;
    std::string reason;
};

// Finishes or undoes a swap that a kill cut short, flushes what that changed, then removes
// its journal and staging folders; waits while another process still runs one. Cheap when
// there is none. Only "no such file" counts as a file absent: any other failure holds the
// swap, as does a linked folder that is not the one the swap worked in.
std::optional<HeldSwap> finish_interrupted_swap(const std::filesystem::path& data_dir);

}  // namespace kestrova::database
