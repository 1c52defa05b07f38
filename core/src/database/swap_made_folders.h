#pragma once
// The folders a swap makes for its steps where none stand yet: planned before its journal,
// which names them, made after it, and removed again by its undo.
#include "base/result.h"
#include "database/swap_folders.h"
#include "database/swap_journal.h"

namespace kestrova::database {

// Sets what stood in each step's place and the folders missing below each place that its
// steps lie in, each before those below it.
Status plan_folders(const SwapFolders& f, Swap& swap);

// Makes the folders the journal names, each flushed into the folder that holds it. One
// that came since the swap began fails it, and the swap is undone: `swap` then names only
// the folders made before it, which the undo removes, and never one the swap did not make.
Status make_folders(const SwapFolders& f, Swap& swap);

// Removes the folders the swap made, those below first, each flushed out of the folder that
// holds it; one that holds anything the swap did not put there stays.
PlacesStatus remove_made_folders(const SwapFolders& f, const Swap& swap);

}  // namespace kestrova::database
