#include "backup/restore_entries.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <set>
#include <unordered_set>

#include "backup/data_folders.h"
#include "base/entry_name.h"
#include "base/no_follow.h"
#include "base/utf8.h"
#include "base/utf8_escaped.h"
#include "base/utf8_lossy.h"
#include "database/swap_journal.h"

namespace kestrova::backup {
namespace {

bool is_taken(const std::vector<std::string>& parts) {
    if (parts.size() == 1) return parts[0] == "data.db";
    if (std::any_of(parts.begin(), parts.end(), database::is_swap_own_name)) return false;
    return std::find(kBackedUpFolders.begin(), kBackedUpFolders.end(), parts[0]) != kBackedUpFolders.end();
}

bool fits(const std::filesystem::path& data_dir, const std::vector<std::string>& parts) {
    std::size_t length = data_dir.native().size();
    for (const auto& part : parts) {
        if (part.size() > NAME_MAX) return false;
        length += 1 + part.size();
    }
    return length < PATH_MAX;
}

std::string path_too_long_text(const std::string& name) {
    return "Một mục của tệp ZIP có đường dẫn quá dài (tối đa " + std::to_string(NAME_MAX) + " byte mỗi phần, " +
           std::to_string(PATH_MAX - 1) + " byte cả đường dẫn trong thư mục dữ liệu): " + name;
}

using FilePaths = std::set<std::vector<std::string>>;

FilePaths file_paths(const std::vector<TakenEntry>& taken) {
    FilePaths files;
    for (const auto& t : taken) files.insert(t.parts);
    return files;
}

// Whether the path of one of the first `count` parts is a taken entry's file.
bool below_a_file(const FilePaths& files, const std::vector<std::string>& parts, std::size_t count) {
    for (std::size_t n = 1; n <= count; ++n)
        if (files.count(std::vector<std::string>(parts.begin(), parts.begin() + n))) return true;
    return false;
}

Error refused(int code, const TakenEntry& taken) {
    return error(system_error_text(code).text + ": " + utf8_lossy(taken.entry->name));
}

// The folders found on the way, so that each is looked at once.
class FolderWalk {
public:
    // The system's error number for what stands in the way of a file at `parts` below
    // `root`, or 0; a missing folder on the way is made by the swap.
    int blocker(const std::filesystem::path& root, const std::vector<std::string>& parts) {
        std::string path = root.string();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            path += "/" + parts[i];
            const bool last = i + 1 == parts.size();
            if (!last && folders_.count(path)) continue;
            struct stat info {};
            if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
            if (last) return S_ISDIR(info.st_mode) ? EISDIR : 0;
            if (!S_ISDIR(info.st_mode)) return ENOTDIR;
            folders_.insert(path);
        }
        return 0;
    }

private:
    std::unordered_set<std::string> folders_;
};

}  // namespace

std::vector<TakenEntry> taken_entries(const SafeUnzip& zip) {
    std::vector<TakenEntry> taken;
    for (const auto& entry : zip.entries()) {
        if (entry.is_folder || entry.is_link) continue;
        auto parts = entry_name_parts(entry.name);
        if (parts && is_taken(*parts)) taken.push_back(TakenEntry{&entry, std::move(*parts)});
    }
    return taken;
}

bool is_database_entry(const TakenEntry& taken) { return taken.parts.size() == 1; }

Status check_names_are_text(const std::vector<TakenEntry>& taken) {
    for (const auto& t : taken)
        if (!is_valid_utf8(t.entry->name))
            return error("Một mục của tệp ZIP có tên không phải văn bản UTF-8: " + utf8_escaped(t.entry->name));
    return {};
}

Status check_path_lengths(const std::filesystem::path& data_dir, const std::vector<TakenEntry>& taken) {
    for (const auto& t : taken)
        if (!fits(data_dir, t.parts)) return error(path_too_long_text(t.entry->name));
    return {};
}

Status check_paths_unique(const std::vector<TakenEntry>& taken) {
    std::set<std::vector<std::string>> seen;
    for (const auto& t : taken)
        if (!seen.insert(t.parts).second) return error("Tệp ZIP có hai mục cùng một đường dẫn: " + t.entry->name);
    return {};
}

Status check_folder_entries(const SafeUnzip& zip, const std::vector<TakenEntry>& taken) {
    const FilePaths files = file_paths(taken);
    for (const auto& entry : zip.entries()) {
        if (!entry.is_folder) continue;
        const auto parts = entry_name_parts(entry.name);
        if (parts && below_a_file(files, *parts, parts->size()))
            return error(system_error_text(ENOTDIR).text + ": " + utf8_escaped(entry.name));
    }
    return {};
}

std::vector<Landing> landings_of(const std::vector<TakenEntry>& taken, const std::vector<LinkedFolder>& linked) {
    std::vector<Landing> landings;
    landings.reserve(taken.size());
    for (const auto& t : taken) {
        const auto folder = std::find_if(linked.begin(), linked.end(), [&](const LinkedFolder& l) {
            return t.parts.size() > 1 && t.parts[0] == l.name;
        });
        if (folder == linked.end()) landings.push_back(Landing{linked.size(), t.parts});
        else landings.push_back(Landing{static_cast<std::size_t>(folder - linked.begin()),
                                        std::vector<std::string>(t.parts.begin() + 1, t.parts.end())});
    }
    return landings;
}

Status check_entries_fit(const std::filesystem::path& data_dir, const std::vector<LinkedFolder>& linked,
                         const std::vector<TakenEntry>& taken, const std::vector<Landing>& landings) {
    const FilePaths files = file_paths(taken);
    FolderWalk walk;
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const TakenEntry& t = taken[i];
        if (below_a_file(files, t.parts, t.parts.size() - 1)) return refused(ENOTDIR, t);
        const Landing& landing = landings[i];
        const auto& root = landing.linked < linked.size() ? linked[landing.linked].target : data_dir;
        if (const int code = walk.blocker(root, landing.parts)) return refused(code, t);
    }
    return {};
}

}  // namespace kestrova::backup
