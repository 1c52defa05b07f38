#pragma once
// A restore that a kill cut short in its swap of files, finished or undone before the
// data folder is read or backed up; what keeps it waiting told in the user's words.
#include <filesystem>

#include "base/result.h"

namespace kestrova::backup {

// Finishes or undoes a restore cut short in `data`; cheap when there is none.
Status finish_interrupted_restore(const std::filesystem::path& data);

}  // namespace kestrova::backup
