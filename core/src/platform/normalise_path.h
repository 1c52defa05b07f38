#pragma once
// An absolute path as the file system resolves it: ".", ".." and the symbolic
// links of its existing parts followed, the missing rest appended as written.
#include <filesystem>
#include <string>

#include "base/result.h"

namespace kestrova::platform {

// Refuses a relative path and a loop of links.
Result<std::filesystem::path> normalise_path(const std::string& path);

}  // namespace kestrova::platform
