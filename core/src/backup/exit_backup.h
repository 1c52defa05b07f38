#pragma once
#include "base/result.h"
#include "base/services.h"

namespace kestrova::backup {

// The backup written when the program ends: "backup-" + the UTC time as "%Y%m%d-%H%M%S" +
// ".zip" in the data folder's backups folder, after which only the newest 7 ".zip" files
// of that folder (by modification time) are kept. Nothing is removed when the write fails.
// The caller ignores the result: the exit backup is silent.
Status write_exit_backup(const Services& services);

}  // namespace kestrova::backup
