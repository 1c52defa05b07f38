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

}  // namespace kestrova
