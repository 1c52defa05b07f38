#pragma once
// The database file of a restore while it still lies in the staging folder.
#include <filesystem>

#include "base/result.h"

namespace kestrova::backup {

// Opens the staged file, which must be a database that passes a quick check, and points
// its evidence rows at `evidence_root`: a stored path whose fourth part from the end is
// "evidence" (evidence / session / requirement folder / file, written on any machine and
// with either separator) becomes `evidence_root` joined with its last three parts.
// A file that is no database fails with the database library's text, one that fails the
// check with "database disk image is malformed".
Status prepare_staged_database(const std::filesystem::path& staged, const std::filesystem::path& evidence_root);

}  // namespace kestrova::backup
