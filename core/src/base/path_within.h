#pragma once
// Whether one path lies in a folder, compared part by part as the paths are written:
// neither is resolved, so callers hand in paths made absolute and normal, or both
// relative to one folder.
#include <filesystem>

namespace kestrova {

// True when `path` is `folder` or lies below it. An empty last part of `folder` (a
// trailing separator) counts for nothing.
bool is_within(const std::filesystem::path& path, const std::filesystem::path& folder);

}  // namespace kestrova
