#pragma once
// Room for an import, checked before anything is written: the bytes its evidence files
// and root reports will take against the import's limit and the data folder's free space.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/result.h"
#include "package/workspace_archive.h"
#include "package/workspace_checks.h"

namespace kestrova::package {

// An import writes at most what a package may hold.
inline constexpr uint64_t kMaxImportedBytes = kPackageLimits.max_total_bytes;

// The reports at an archive's root that an import saves for its session.
inline constexpr const char* kRootReports[] = {"Report.pdf", "Report.xlsx"};

// The sum of the entries the restore will write: every evidence element of a manifest whose
// entry the archive holds and whose answer the workspace brings, as often as elements name
// it, and the root reports.
uint64_t bytes_to_write(const WorkspaceArchive& archive, const std::vector<const CheckedWorkspace*>& workspaces);

// Refuses a sum over `limit` or over the free space of the disk that holds `data_dir`,
// naming both figures.
Status check_import_room(uint64_t needed, uint64_t limit, const std::filesystem::path& data_dir);

}  // namespace kestrova::package
