#pragma once
// Whether one path lies in a folder, compared part by part as the paths are written:
// neither is resolved, so callers hand in paths made absolute and normal (resolved_path),
// or both relative to one folder.
#include <filesystem>

#include "base/result.h"

namespace kestrova {

// True when `path` is `folder` or lies below it. An empty last part of `folder` (a
// trailing separator) counts for nothing.
bool is_within(const std::filesystem::path& path, const std::filesystem::path& folder);

// `path` made absolute, with "..", "." and the symbolic links of its existing part resolved.
Result<std::filesystem::path> resolved_path(const std::filesystem::path& path);

}  // namespace kestrova
