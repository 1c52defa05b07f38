// The calls that change names are defined here, in the test program, so that every call
// of the program and of the libraries it loads comes here first and then goes on to the
// C library's own.
#include "kill_at_step.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <sys/stat.h>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "change_trace.h"

namespace kestrova::testing {
namespace {

// Set while work is watched, which runs single-threaded meanwhile.
int g_kill_at = 0;
int g_fail_at = 0;
int g_act_at = 0;
const std::function<void()>* g_action = nullptr;
int g_seen = 0;
const char* g_stop_at_name = nullptr;

bool names(const char* path, const char* name) {
    if (path == nullptr) return false;
    const char* slash = std::strrchr(path, '/');
    return std::strcmp(slash ? slash + 1 : path, name) == 0;
}

// True when the call is to fail.
bool before_change(const char* path, const char* other = nullptr) {
    if (g_kill_at > 0 && ++g_seen == g_kill_at) ::raise(SIGKILL);
    if (g_act_at > 0 && ++g_seen == g_act_at) (*g_action)();
    if (g_fail_at > 0 && ++g_seen == g_fail_at) {
        errno = EIO;
        return true;
    }
    if (g_stop_at_name && (names(path, g_stop_at_name) || names(other, g_stop_at_name))) {
        g_stop_at_name = nullptr;
        ::raise(SIGSTOP);
    }
    return false;
}

template <typename F>
F real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

pid_t run_child(const std::function<void()>& watch, const std::function<void()>& work) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        watch();
        work();
        ::_exit(0);
    }
    return pid;
}

}  // namespace

bool killed_before_step(int step, const std::function<void()>& work) {
    const pid_t pid = run_child([step] { g_kill_at = step; g_seen = 0; }, work);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

bool failed_at_step(int step, const std::function<void()>& work) {
    g_fail_at = step;
    g_seen = 0;
    work();
    const bool failed = g_seen >= step;
    g_fail_at = 0;
    return failed;
}

bool acted_before_step(int step, const std::function<void()>& action, const std::function<void()>& work) {
    g_act_at = step;
    g_action = &action;
    g_seen = 0;
    work();
    const bool acted = g_seen >= step;
    g_act_at = 0;
    g_action = nullptr;
    return acted;
}

pid_t stopped_before_change_of(const std::string& name, const std::function<void()>& work) {
    const pid_t pid = run_child([&name] { g_stop_at_name = name.c_str(); }, work);
    int status = 0;
    ::waitpid(pid, &status, WUNTRACED);
    return WIFSTOPPED(status) ? pid : -1;
}

}  // namespace kestrova::testing

using kestrova::testing::before_change;
using kestrova::testing::folder_holding;
using kestrova::testing::real;
using kestrova::testing::trace_change;
using kestrova::testing::tracing;

namespace {

// Reports a change of `path` in `dir` and, for a rename or link, of `to` in `to_dir`.
void traced(int dir, const char* path, int to_dir = AT_FDCWD, const char* to = nullptr) {
    if (!tracing()) return;
    std::vector<std::string> folders{folder_holding(dir, path)};
    if (to) folders.push_back(folder_holding(to_dir, to));
    trace_change(std::move(folders), to ? to : path);
}

// Whether an open with these flags makes a file that is not there yet.
bool creates(int dir, const char* path, int flags) {
    struct stat info {};
    return (flags & O_CREAT) && ::fstatat(dir, path, &info, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
}

mode_t mode_of(int flags, va_list modes) {
    return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(modes, int)) : 0;
}

}  // namespace

extern "C" {

int rename(const char* from, const char* to) noexcept {
    if (before_change(from, to)) return -1;
    traced(AT_FDCWD, from, AT_FDCWD, to);
    static auto next = real<int (*)(const char*, const char*)>("rename");
    return next(from, to);
}

int renameat(int from_dir, const char* from, int to_dir, const char* to) noexcept {
    if (before_change(from, to)) return -1;
    traced(from_dir, from, to_dir, to);
    static auto next = real<int (*)(int, const char*, int, const char*)>("renameat");
    return next(from_dir, from, to_dir, to);
}

int link(const char* from, const char* to) noexcept {
    if (before_change(from, to)) return -1;
    traced(AT_FDCWD, to);
    static auto next = real<int (*)(const char*, const char*)>("link");
    return next(from, to);
}

int linkat(int from_dir, const char* from, int to_dir, const char* to, int flags) noexcept {
    if (before_change(from, to)) return -1;
    traced(to_dir, to);
    static auto next = real<int (*)(int, const char*, int, const char*, int)>("linkat");
    return next(from_dir, from, to_dir, to, flags);
}

int unlink(const char* path) noexcept {
    if (before_change(path)) return -1;
    traced(AT_FDCWD, path);
    static auto next = real<int (*)(const char*)>("unlink");
    return next(path);
}

int unlinkat(int dir, const char* path, int flags) noexcept {
    if (before_change(path)) return -1;
    traced(dir, path);
    static auto next = real<int (*)(int, const char*, int)>("unlinkat");
    return next(dir, path, flags);
}

// Only traced: making a file or a folder, and flushing a disk. A plain mkdir is
// full_data_disk_test's, and fsync user_destination_sync_test's.
int mkdirat(int dir, const char* path, mode_t mode) noexcept {
    traced(dir, path);
    static auto next = real<int (*)(int, const char*, mode_t)>("mkdirat");
    return next(dir, path, mode);
}

int open(const char* path, int flags, ...) {
    va_list modes;
    va_start(modes, flags);
    const mode_t mode = mode_of(flags, modes);
    va_end(modes);
    if (tracing() && creates(AT_FDCWD, path, flags)) traced(AT_FDCWD, path);
    static auto next = real<int (*)(const char*, int, ...)>("open");
    return next(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    va_list modes;
    va_start(modes, flags);
    const mode_t mode = mode_of(flags, modes);
    va_end(modes);
    if (tracing() && creates(dir, path, flags)) traced(dir, path);
    static auto next = real<int (*)(int, const char*, int, ...)>("openat");
    return next(dir, path, flags, mode);
}

int syncfs(int fd) noexcept {
    static auto next = real<int (*)(int)>("syncfs");
    const int result = next(fd);
    if (result == 0 && tracing()) kestrova::testing::trace_flush_disk(fd);
    return result;
}

}  // extern "C"
