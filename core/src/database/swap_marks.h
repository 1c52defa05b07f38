#pragma once
// The marks a swap leaves in each linked place, its folder and the staging folder beside
// it, by which the start that finishes or undoes a swap cut short knows the folder it
// worked in; and why such a start is held, with the place it is held in.
#include <filesystem>
#include <optional>
#include <string>

#include "base/result.h"
#include "database/swap_folders.h"
#include "database/swap_journal.h"
#include "database/swap_journal_text.h"

namespace kestrova::database {

// The marks a journal's swap left in each linked place, as its format promises.
struct Marks {
    JournalFormat format;
    std::string text;
};

Marks marks_of(const Swap& swap, JournalFormat format = {});

// Whether the link of a linked place still leads to the folder its swap worked in, and the
// staging folder the swap left beside that folder is there, each bearing the swap's mark
// where its format left one. A journal that names no folder leaves it to the one the link
// leads to now, set in `place`.
std::optional<HeldSwap> recognise(const std::filesystem::path& data_dir, SwapPlace& place, const Marks& marks);

// Leaves the swap's mark in each linked place's staging folder and in its folder, on its disk.
PlacesStatus leave_marks(const SwapFolders& f, const Swap& swap);

// Removes the marks from the linked folders once no journal names them, each only while it
// holds the swap's text; failures are passed over, and the start's clean-up removes what is
// left of this data folder's own.
void remove_folder_marks(const Swap& swap, const Marks& marks);

// A swap held by a failure.
HeldSwap failed(Error failure);

// A swap held by a failure in one of its places; a linked place's names its link and folder.
HeldSwap failed_in(PlaceFailure failure, const std::filesystem::path& data_dir, const Swap& swap);

}  // namespace kestrova::database
