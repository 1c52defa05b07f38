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
const char* g_act_at_name = nullptr;
const char* g_fail_at_name = nullptr;
int g_fail_at_occurrence = 0;
bool g_without_links = false;
bool g_failing_flushes = false;

bool names(const char* path, const char* name) {
    if (path == nullptr) return false;
    const char* slash = std::strrchr(path, '/');
    return std::strcmp(slash ? slash + 1 : path, name) == 0;
}

// True when the call is to fail. `other` is a rename's or link's new path.
bool before_change(const char* path, const char* other = nullptr) {
    const char* left = other ? other : path;
    if (g_kill_at > 0 && ++g_seen == g_kill_at) ::raise(SIGKILL);
    if (g_act_at > 0 && ++g_seen == g_act_at) (*g_action)();
    if (g_act_at_name && names(left, g_act_at_name)) {
        g_act_at_name = nullptr;
        (*g_action)();
    }
    if (g_fail_at > 0 && ++g_seen == g_fail_at) {
        errno = EIO;
        return true;
    }
    if (g_fail_at_name && names(left, g_fail_at_name) && --g_fail_at_occurrence == 0) {
        g_fail_at_name = nullptr;
        errno = EIO;
        return true;
    }
    if (g_stop_at_name && (names(path, g_stop_at_name) || names(other, g_stop_at_name))) {
        g_stop_at_name = nullptr;
        ::raise(SIGSTOP);
    }
    return false;
}

bool links_refused() { return g_without_links; }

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

bool acted_before_change_to(const std::string& name, const std::function<void()>& action,
                            const std::function<void()>& work) {
    g_act_at_name = name.c_str();
    g_action = &action;
    work();
    const bool acted = g_act_at_name == nullptr;
    g_act_at_name = nullptr;
    g_action = nullptr;
    return acted;
}

bool failed_change_to(const std::string& name, int occurrence, const std::function<void()>& work) {
    g_fail_at_name = name.c_str();
    g_fail_at_occurrence = occurrence;
    work();
    const bool failed = g_fail_at_name == nullptr;
    g_fail_at_name = nullptr;
    return failed;
}

void without_hard_links(const std::function<void()>& work) {
    g_without_links = true;
    work();
    g_without_links = false;
}

void fail_folder_flushes(bool failing) { g_failing_flushes = failing; }

bool folder_flushes_fail() { return g_failing_flushes; }

pid_t stopped_before_change_of(const std::string& name, const std::function<void()>& work) {
    const pid_t pid = run_child([&name] { g_stop_at_name = name.c_str(); }, work);
    int status = 0;
    ::waitpid(pid, &status, WUNTRACED);
    return WIFSTOPPED(status) ? pid : -1;
}

}  // namespace kestrova::testing

using kestrova::testing::before_change;
using kestrova::testing::folder_holding;
using kestrova::testing::links_refused;
using kestrova::testing::real;
using kestrova::testing::trace_change;
using kestrova::testing::trace_rename;
using kestrova::testing::tracing;

namespace {

// Reports a change of `path` in `dir` that succeeded; `made` when it made a file or folder.
void traced(int dir, const char* path, bool made = false) {
    if (tracing()) trace_change({folder_holding(dir, path)}, path, made);
}

// Reports a rename of `from` in `from_dir` to `to` in `to_dir` that succeeded.
void traced_rename(int from_dir, const char* from, int to_dir, const char* to) {
    if (!tracing()) return;
    trace_rename({folder_holding(from_dir, from), folder_holding(to_dir, to)}, from, to);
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
    static auto next = real<int (*)(const char*, const char*)>("rename");
    const int result = next(from, to);
    if (result == 0) traced_rename(AT_FDCWD, from, AT_FDCWD, to);
    return result;
}

int renameat(int from_dir, const char* from, int to_dir, const char* to) noexcept {
    if (before_change(from, to)) return -1;
    static auto next = real<int (*)(int, const char*, int, const char*)>("renameat");
    const int result = next(from_dir, from, to_dir, to);
    if (result == 0) traced_rename(from_dir, from, to_dir, to);
    return result;
}

int link(const char* from, const char* to) noexcept {
    if (before_change(from, to)) return -1;
    if (links_refused()) {
        errno = EPERM;
        return -1;
    }
    static auto next = real<int (*)(const char*, const char*)>("link");
    const int result = next(from, to);
    if (result == 0) traced(AT_FDCWD, to);
    return result;
}

int linkat(int from_dir, const char* from, int to_dir, const char* to, int flags) noexcept {
    if (before_change(from, to)) return -1;
    if (links_refused()) {
        errno = EPERM;
        return -1;
    }
    static auto next = real<int (*)(int, const char*, int, const char*, int)>("linkat");
    const int result = next(from_dir, from, to_dir, to, flags);
    if (result == 0) traced(to_dir, to);
    return result;
}

int unlink(const char* path) noexcept {
    if (before_change(path)) return -1;
    static auto next = real<int (*)(const char*)>("unlink");
    const int result = next(path);
    if (result == 0) traced(AT_FDCWD, path);
    return result;
}

int unlinkat(int dir, const char* path, int flags) noexcept {
    if (before_change(path)) return -1;
    static auto next = real<int (*)(int, const char*, int)>("unlinkat");
    const int result = next(dir, path, flags);
    if (result == 0) traced(dir, path);
    return result;
}

// Only traced: making a file or a folder, and flushing a disk. A plain mkdir is
// full_data_disk_test's, and fsync user_destination_sync_test's.
int mkdirat(int dir, const char* path, mode_t mode) noexcept {
    static auto next = real<int (*)(int, const char*, mode_t)>("mkdirat");
    const int result = next(dir, path, mode);
    if (result == 0) traced(dir, path, true);
    return result;
}

int open(const char* path, int flags, ...) {
    va_list modes;
    va_start(modes, flags);
    const mode_t mode = mode_of(flags, modes);
    va_end(modes);
    const bool made = tracing() && creates(AT_FDCWD, path, flags);
    static auto next = real<int (*)(const char*, int, ...)>("open");
    const int fd = next(path, flags, mode);
    if (fd >= 0 && made) traced(AT_FDCWD, path, true);
    return fd;
}

int openat(int dir, const char* path, int flags, ...) {
    va_list modes;
    va_start(modes, flags);
    const mode_t mode = mode_of(flags, modes);
    va_end(modes);
    const bool made = tracing() && creates(dir, path, flags);
    static auto next = real<int (*)(int, const char*, int, ...)>("openat");
    const int fd = next(dir, path, flags, mode);
    if (fd >= 0 && made) traced(dir, path, true);
    return fd;
}

int syncfs(int fd) noexcept {
    static auto next = real<int (*)(int)>("syncfs");
    const int result = next(fd);
    if (result == 0 && tracing()) kestrova::testing::trace_flush_disk(fd);
    return result;
}

}  // extern "C"
