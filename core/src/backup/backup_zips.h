#pragma once
#include <filesystem>
#include <vector>

#include "base/result.h"

namespace kestrova::backup {

// The items of `folder` whose extension is exactly "zip" (lower case), in listing order;
// items that cannot be read are passed over. Fails only when the folder cannot be listed.
Result<std::vector<std::filesystem::path>> list_backup_zips(const std::filesystem::path& folder);

}  // namespace kestrova::backup
