#include "base/path_within.h"

namespace kestrova {

bool is_within(const std::filesystem::path& path, const std::filesystem::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // the empty last element of a folder path written with a trailing slash
        if (p == path.end() || *p != *f) return false;
    }
    return true;
}

Result<std::filesystem::path> resolved_path(const std::filesystem::path& path) {
    std::error_code ec;
    auto absolute = std::filesystem::absolute(path, ec);
    if (ec) return error(ec.message());
    auto canonical = std::filesystem::weakly_canonical(absolute, ec);
    if (ec) return error(ec.message());
    return canonical;
}

}  // namespace kestrova
