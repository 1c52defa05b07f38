#include "platform/normalise_path.h"

#include <deque>

namespace kestrova::platform {
namespace {

namespace fs = std::filesystem;

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

void push_front_parts(std::deque<std::string>& pending, const fs::path& p) {
    std::deque<std::string> parts;
    for (const auto& part : p.relative_path()) parts.push_back(part.string());
    pending.insert(pending.begin(), parts.begin(), parts.end());
}

}  // namespace

Result<fs::path> normalise_path(const std::string& path) {
    if (path.empty() || path[0] != '/') return error("not an absolute path: " + path);
    std::deque<std::string> pending;
    push_front_parts(pending, fs::path(path));

    // `out` never holds a link, so its lexical parent is its real parent.
    fs::path out = "/";
    int links = 0;
    while (!pending.empty()) {
        std::string part = std::move(pending.front());
        pending.pop_front();
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            out = out.parent_path();
            continue;
        }
        fs::path next = out / part;
        std::error_code ec;
        if (fs::is_symlink(fs::symlink_status(next, ec))) {
            if (++links > kMaxLinks) return error("too many levels of symbolic links: " + path);
            fs::path target = fs::read_symlink(next, ec);
            if (ec) return error(ec.message() + ": " + path);
            if (target.is_absolute()) out = "/";
            push_front_parts(pending, target);
            continue;
        }
        out = std::move(next);
    }
    return out;
}

}  // namespace kestrova::platform
