#pragma once
// The marks a swap leaves in each linked place, its folder and the staging folder beside
// it, by which the start that finishes or undoes a swap cut short knows the folder it
// worked in; and why such a start is held, with the disk it is held on.
#include <filesystem>
#include <optional>
#include <string>

#include "base/result.h"
#include "database/swap_folders.h"
#include "database/swap_journal.h"

namespace kestrova::database {

// The marks a journal's swap left in each linked place, as far as its release left them.
struct Marks {
    std::string text;
    bool in_staging = false;
    bool in_folder = false;
};

// Whether the link of a linked place still leads to the folder its swap worked in, and the
// staging folder the swap left beside that folder is there, each bearing the swap's mark
// where its release left one. A previous release's journal names no folder: it is the one
// the link leads to now, set in `place`.
std::optional<HeldSwap> recognise(const std::filesystem::path& data_dir, SwapPlace& place, const Marks& marks);

// Leaves the swap's mark in each linked place's staging folder and in its folder, on its disk.
Status leave_marks(const SwapFolders& f, const Swap& swap);

// Removes the marks from the linked folders once no journal names them; failures are
// passed over, the start's clean-up removes what is left.
void remove_folder_marks(const Swap& swap);

// A swap held by a failure.
HeldSwap failed(Error failure);

// A swap held by a failure, on a linked place's disk when its path lies in that place's
// folder or in the staging folder beside it; every failure's text begins with its path.
HeldSwap failed_in(Error failure, const std::filesystem::path& data_dir, const Swap& swap);

}  // namespace kestrova::database
