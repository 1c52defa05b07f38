#include "change_trace.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace kestrova::testing {
namespace {

// Set while work is traced, which runs single-threaded meanwhile.
std::vector<TracedCall>* g_trace = nullptr;

std::string resolved(const std::string& path) {
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}

std::string path_of_fd(int fd) {
    char buffer[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer - 1);
    return n < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(n));
}

std::string last_part(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

std::vector<dev_t> disks_of(const std::vector<std::string>& folders) {
    std::vector<dev_t> disks;
    for (const auto& folder : folders) {
        struct stat info {};
        disks.push_back(::stat(folder.c_str(), &info) == 0 ? info.st_dev : 0);
    }
    return disks;
}

}  // namespace

std::vector<TracedCall> traced_calls(const std::function<void()>& work) {
    std::vector<TracedCall> trace;
    g_trace = &trace;
    work();
    g_trace = nullptr;
    return trace;
}

bool tracing() { return g_trace != nullptr; }

std::string folder_holding(int dir, const char* path) {
    std::string full = path;
    if (full.empty() || full[0] != '/') {
        char cwd[PATH_MAX];
        const std::string base = dir == AT_FDCWD ? (::getcwd(cwd, sizeof cwd) ? cwd : "") : path_of_fd(dir);
        full = base + "/" + full;
    }
    const auto slash = full.find_last_of('/');
    return resolved(slash == 0 ? "/" : full.substr(0, slash));
}

void trace_change(std::vector<std::string> folders, const char* path, bool made) {
    auto disks = disks_of(folders);
    g_trace->push_back({TracedCall::Kind::change, std::move(folders), last_part(path), std::move(disks), {}, made});
}

void trace_rename(std::vector<std::string> folders, const char* from, const char* to) {
    auto disks = disks_of(folders);
    g_trace->push_back(
        {TracedCall::Kind::change, std::move(folders), last_part(to), std::move(disks), last_part(from)});
}

void trace_flush(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode)) return;
    g_trace->push_back({TracedCall::Kind::flush, {path_of_fd(fd)}, {}, {info.st_dev}});
}

void trace_flush_disk(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return;
    g_trace->push_back({TracedCall::Kind::flush_disk, {}, {}, {info.st_dev}});
}

}  // namespace kestrova::testing
