#pragma once
#include <filesystem>

#include "base/result.h"
#include "base/services.h"

namespace kestrova::backup {

// Writes one ZIP archive at `archive` with the data folder's data.db (a consistent copy)
// and the files below its evidence, catalog, templates, snapshots, session_reports and
// feedback folders, as far as they exist, but for a restore's own staging folders and marks
// (database::is_swap_own_name); each file is streamed into the archive. The
// database copy is made beside `archive` and removed at the end, so that a backup to
// another disk needs no room on the data folder's disk.
// Without data.db it refuses with the system's text, ": " and the database's path. Two
// files that come to one entry name (their names differ only in bytes that are not text)
// are refused naming both paths.
// A failure leaves nothing at `archive`; an archive that was there before stays as it was.
Status write_backup_zip(const Services& services, const std::filesystem::path& archive);

}  // namespace kestrova::backup
