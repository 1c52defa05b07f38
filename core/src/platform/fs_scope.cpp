#include "platform/fs_scope.h"

#include "platform/normalise_path.h"

namespace kestrova::platform {
namespace {

namespace fs = std::filesystem;

bool matches(const fs::path& base, Reach reach, const fs::path& p) {
    switch (reach) {
        case Reach::Self: return p == base;
        case Reach::Children: return p != base && p.parent_path() == base;
        case Reach::Below: {
            if (p == base) return false;
            auto b = base.begin();
            for (auto it = p.begin(); b != base.end(); ++it, ++b)
                if (it == p.end() || *it != *b) return false;
            return true;
        }
    }
    return false;
}

// Whether an already normalised path falls under one of the patterns.
bool scope_allows(const FsScope& scope, const BaseDirs& dirs, const fs::path& normalised) {
    for (const auto& pattern : scope.allow) {
        const auto& folder = dirs.get(pattern.base);
        if (!folder) continue;
        auto base = normalise_path(folder->string());
        if (base && matches(*base, pattern.reach, normalised)) return true;
    }
    return false;
}

}  // namespace

FsScope main_window_scope() {
    FsScope scope;
    for (BaseDir base : {BaseDir::AppConfig, BaseDir::AppData, BaseDir::AppLocalData, BaseDir::AppCache, BaseDir::AppLog}) {
        scope.allow.push_back({base, Reach::Self});
        scope.allow.push_back({base, Reach::Below});
    }
    for (BaseDir base : {BaseDir::Download, BaseDir::Document}) {
        scope.allow.push_back({base, Reach::Self});
        scope.allow.push_back({base, Reach::Children});
    }
    return scope;
}

Result<fs::path> scoped_path(const FsScope& scope, const BaseDirs& dirs, const std::string& path) {
    auto normalised = normalise_path(path);
    if (normalised && scope_allows(scope, dirs, *normalised)) return std::move(*normalised);
    return error("forbidden path: " + path);
}

}  // namespace kestrova::platform
