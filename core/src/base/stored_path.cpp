#include "base/stored_path.h"

#include "base/path_within.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

// True when `inner` lies below `outer`, both normalised absolute paths.
bool strictly_below(const fs::path& outer, const fs::path& inner) {
    return is_within(inner, outer) && !is_within(outer, inner);
}

}  // namespace

std::optional<fs::path> trusted_stored_path(const fs::path& root, std::string_view file_path) {
    fs::path stored(file_path);
    if (file_path.empty() || !stored.is_absolute()) return std::nullopt;
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(stored, ec);
    if (ec) return std::nullopt;
    fs::path folder = fs::weakly_canonical(root, ec);
    if (ec) return std::nullopt;
    if (!strictly_below(folder, resolved)) return std::nullopt;
    return resolved;
}

}  // namespace kestrova
