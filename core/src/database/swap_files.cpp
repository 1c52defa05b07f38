#include "database/swap_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kestrova::database {

Result<std::optional<std::pair<dev_t, ino_t>>> identity_at(const Fd& folder, const std::string& name) {
    struct stat info {};
    if (::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
        return std::optional(std::pair{info.st_dev, info.st_ino});
    if (errno == ENOENT) return std::optional<std::pair<dev_t, ino_t>>();
    return system_error_text(errno);
}

Result<bool> present_at(const Fd& folder, const std::string& name) {
    KV_ASSIGN(auto identity, identity_at(folder, name));
    return identity.has_value();
}

Result<bool> file_at(const Fd& folder, const std::string& name) {
    struct stat info {};
    if (::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
        return S_ISDIR(info.st_mode) ? Result<bool>(system_error_text(EISDIR)) : Result<bool>(true);
    if (errno == ENOENT) return false;
    return system_error_text(errno);
}

Result<bool> path_present(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) return true;
    if (errno == ENOENT) return false;
    return system_error_text(errno);
}

Result<std::optional<Fd>> open_present_folders(const Fd& root, const std::vector<std::string>& parts) {
    Fd current(::dup(root.get()));
    if (current.get() < 0) return system_error_text(errno);
    for (const auto& part : parts) {
        const int next = ::openat(current.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT) return std::optional<Fd>();
        if (next < 0) return system_error_text(errno);
        current = Fd(next);
    }
    return std::optional<Fd>(std::move(current));
}

Result<std::optional<Fd>> open_present_root(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) return std::optional<Fd>();
    if (fd < 0) return system_error_text(errno);
    return std::optional<Fd>(Fd(fd));
}

Result<std::string> read_whole(const Fd& file) {
    std::string text;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return system_error_text(errno);
        if (n == 0) return text;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

Result<std::optional<std::string>> text_at(const Fd& folder, const std::string& name) {
    Fd file(::openat(folder.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (file.get() < 0 && errno == ENOENT) return std::optional<std::string>();
    if (file.get() < 0) return system_error_text(errno);
    KV_ASSIGN(std::string text, read_whole(file));
    return std::optional(std::move(text));
}

Status flush_folder(const Fd& folder) {
    if (::fsync(folder.get()) == 0 || errno == EINVAL) return {};
    return system_error_text(errno);
}

Status flush_disk(const Fd& folder) {
    if (::syncfs(folder.get()) == 0) return {};
    return system_error_text(errno);
}

Status write_flushed(const Fd& folder, const std::string& name, std::string_view text) {
    if (::unlinkat(folder.get(), name.c_str(), 0) != 0 && errno != ENOENT) return system_error_text(errno);
    KV_ASSIGN(Fd file, create_new_file(folder, name));
    KV_TRY(write_all(file, text));
    if (::fsync(file.get()) != 0) return system_error_text(errno);
    KV_TRY(file.close());
    return flush_folder(folder);
}

}  // namespace kestrova::database
