#pragma once
// Every entry below a folder as a program finds it there: its type and mode, the file it
// names (two names of one file show the same), and a file's bytes or a link's target.
// Links are not followed.
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "test_support.h"

namespace kestrova::testing {

struct DiskEntry {
    mode_t mode = 0;
    ino_t file = 0;
    std::string content;
    bool operator==(const DiskEntry&) const = default;
};

// Relative path -> entry, for every entry below `folder`.
inline std::map<std::string, DiskEntry> disk_entries(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, DiskEntry> entries;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) != 0) continue;
        DiskEntry& entry = entries[it->path().lexically_relative(folder).string()];
        entry = {info.st_mode, info.st_ino, {}};
        if (S_ISREG(info.st_mode)) entry.content = read_file(it->path());
        else if (S_ISLNK(info.st_mode)) entry.content = fs::read_symlink(it->path()).string();
    }
    return entries;
}

}  // namespace kestrova::testing
