#pragma once
// The file-system scope of the plug-ins: allow patterns over the base-directory
// variables ("$APPDATA", "$APPDATA/**", "$DOCUMENT/*"). Paths are normalised
// before matching and compared case-sensitively with "/" as the only separator.
#include <filesystem>
#include <string>
#include <vector>

#include "base/result.h"
#include "platform/base_dirs.h"

namespace kestrova::platform {

// The folder itself, what lies directly inside it, or anything below it.
enum class Reach { Self, Children, Below };

struct ScopePattern {
    BaseDir base;
    Reach reach;
};

struct FsScope {
    std::vector<ScopePattern> allow;
};

// The scope of the main window; the deny list is empty.
FsScope main_window_scope();

// The normalised path to work on, or "forbidden path: " + the path as given.
Result<std::filesystem::path> scoped_path(const FsScope& scope, const BaseDirs& dirs, const std::string& path);

}  // namespace kestrova::platform
