#pragma once
// Staged files put in place in the data folder all or nothing, also across a kill. The
// steps are written down in a journal in the data folder before the first of them; each
// step renames one staged file over its place, the file it replaces kept in an aside
// folder, or only moves a file aside. The last step is the swap's commit: once its staged
// file stands in place the swap holds, and until then it can be undone step by step. A
// swap that a kill cut short is finished or undone by the next open of the database.
//
// A folder of the data folder that is a symbolic link (the user's evidence kept on
// another disk, say) stays a link: its files are put in the folder it points to, staged
// on that folder's file system, in a staging folder beside it that the journal names. The
// journal also names the folder itself: a swap cut short is finished or undone there only,
// never in another folder the link has come to lead to.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace kestrova::database {

// The journal's name in the data folder.
inline constexpr const char* kSwapJournal = ".swap-journal";

struct SwapStep {
    std::vector<std::string> parts;  // the file's path below its place
    bool staged = true;              // false: the file there only moves aside
    bool had_file = false;           // set by run_swap: whether a file stood there when the swap began
};

// The names of the staging folders beside linked folders begin with this.
inline constexpr std::string_view kLinkedStagingPrefix = ".kestrova-restore-";

// Where steps put files: the data folder itself, or the folder that one of its links points to.
struct SwapPlace {
    std::string link;     // the link's name in the data folder; empty for the data folder
    std::string staging;  // a linked place's staging folder: its name beside the folder the link points to
    std::vector<SwapStep> steps{};
    // Set by run_swap for a linked place: the folder the link led to, resolved, and its inode number.
    std::filesystem::path folder{};
    ino_t folder_inode = 0;
};

struct Swap {
    // A folder below the data folder, on its file system, holding the data folder's staged
    // tree in "new" and an empty folder "old" for the replaced files; a linked place has the
    // same two in its own staging folder.
    std::vector<std::string> staging;
    std::vector<SwapPlace> places;  // in order; the data folder's last, its last step placing a staged file
};

// Creates the folders the steps lie in, then runs the steps; a failure undoes every step
// before it is returned. The staging folders are the caller's to remove afterwards.
Status run_swap(const std::filesystem::path& data_dir, const Swap& swap);

// Whether a swap cut short waits for the next open; its staging folders must stay until then.
bool swap_interrupted(const std::filesystem::path& data_dir);

// Finishes or undoes a swap that a kill cut short, then removes its journal and staging
// folders; waits while another process still runs one. Cheap when there is none. A link
// that no longer leads to the folder the swap worked in is refused, naming both folders,
// and the journal and staging folders stay for a start after the link is put back.
Status finish_interrupted_swap(const std::filesystem::path& data_dir);

}  // namespace kestrova::database
