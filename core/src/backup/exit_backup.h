#pragma once
#include "base/result.h"
#include "base/services.h"

namespace kestrova::backup {

// The backup written when the program ends: "backup-" + the UTC time as "%Y%m%d-%H%M%S" +
// ".zip" in the data folder's backups folder, after which only the newest 7 ".zip" files
// of that folder (by modification time) are kept, the one just written always among them.
// Nothing is removed when the write fails, and without a data.db nothing is written or
// removed. Leftovers of backups cut short are removed first (remove_backup_leftovers).
// The caller ignores the result: the exit backup is silent.
Status write_exit_backup(const Services& services);

}  // namespace kestrova::backup
