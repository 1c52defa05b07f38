#pragma once
#include <filesystem>

#include "base/result.h"

namespace kestrova::backup {

// Copies the database `source` into the new file `target` as one consistent read: every
// committed change is there, also one that another connection has left in the write-ahead log.
// The copy is readable by its owner only; `target` must not exist.
Status snapshot_database(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace kestrova::backup
