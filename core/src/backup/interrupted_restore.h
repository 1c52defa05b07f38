#pragma once
// A restore that a kill cut short in its swap of files, finished or undone before the
// data folder is read or backed up; what keeps it waiting told in the user's words.
#include <filesystem>

#include "base/result.h"
#include "database/swap_journal.h"

namespace kestrova::backup {

// The refusal for a restore cut short that cannot be finished or undone now.
Error held_restore_refusal(const database::HeldSwap& held);

// Finishes or undoes a restore cut short in `data`; cheap when there is none.
Status finish_interrupted_restore(const std::filesystem::path& data);

}  // namespace kestrova::backup
