#pragma once
// The names of an archive's entries as its central directory stores them, each whole: the
// archive library hands names out as C strings, which end at a NUL byte inside a name.
#include <string>
#include <vector>

#include "base/no_follow.h"
#include "base/result.h"

namespace kestrova {

// In the central directory's order; a layout other than a ZIP's (or ZIP64's) end records
// and central directory fails.
Result<std::vector<std::string>> zip_stored_names(const Fd& archive);

}  // namespace kestrova
