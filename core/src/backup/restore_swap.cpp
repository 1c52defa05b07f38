#include "backup/restore_swap.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kestrova::backup {
namespace {

std::vector<std::string> folder_of(const std::vector<std::string>& parts) {
    return std::vector<std::string>(parts.begin(), parts.end() - 1);
}

// Whether something stands at `name`, not following a link; a folder fails.
Result<bool> file_exists(const Fd& folder, const std::string& name) {
    struct stat info {};
    if (::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return false;
        return system_error_text(errno);
    }
    if (S_ISDIR(info.st_mode)) return system_error_text(EISDIR);
    return true;
}

}  // namespace

RestoreSwap::~RestoreSwap() {
    if (kept_) return;
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) undo(*step);
}

std::string RestoreSwap::next_aside_name() { return "old-" + std::to_string(steps_.size()); }

Status RestoreSwap::prepare_folders(const std::vector<std::string>& parts) {
    KV_TRY(open_folders(data_, folder_of(parts), true));
    return {};
}

Status RestoreSwap::set_aside(const std::vector<std::string>& parts) {
    KV_ASSIGN(Fd folder, open_folders(data_, folder_of(parts), false));
    const std::string& name = parts.back();
    KV_ASSIGN(bool exists, file_exists(folder, name));
    if (!exists) return {};
    const std::string aside = next_aside_name();
    if (::renameat(folder.get(), name.c_str(), aside_.get(), aside.c_str()) != 0) return system_error_text(errno);
    steps_.push_back(Step{parts, aside, false});
    return {};
}

Status RestoreSwap::place(const std::vector<std::string>& parts) {
    KV_ASSIGN(Fd folder, open_folders(data_, folder_of(parts), false));
    KV_ASSIGN(Fd from, open_folders(staged_, folder_of(parts), false));
    const std::string& name = parts.back();
    KV_ASSIGN(bool exists, file_exists(folder, name));
    std::optional<std::string> aside;
    bool moved_away = false;
    if (exists) {
        aside = next_aside_name();
        // A second name keeps the old file while the new one replaces it in one rename;
        // where hard links are not to be had, it moves aside for that moment.
        if (::linkat(folder.get(), name.c_str(), aside_.get(), aside->c_str(), 0) != 0) {
            if (::renameat(folder.get(), name.c_str(), aside_.get(), aside->c_str()) != 0)
                return system_error_text(errno);
            moved_away = true;
        }
    }
    if (::renameat(from.get(), name.c_str(), folder.get(), name.c_str()) != 0) {
        const int code = errno;
        if (moved_away) ::renameat(aside_.get(), aside->c_str(), folder.get(), name.c_str());
        return system_error_text(code);
    }
    steps_.push_back(Step{parts, aside, true});
    return {};
}

// Best effort: a step that cannot be undone leaves the newer file in place.
void RestoreSwap::undo(const Step& step) {
    auto folder = open_folders(data_, folder_of(step.parts), false);
    if (!folder) return;
    const std::string& name = step.parts.back();
    if (step.aside) {
        ::renameat(aside_.get(), step.aside->c_str(), folder->get(), name.c_str());
    } else if (step.placed) {
        ::unlinkat(folder->get(), name.c_str(), 0);
    }
}

}  // namespace kestrova::backup
