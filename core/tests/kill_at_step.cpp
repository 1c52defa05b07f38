// The calls that change names are defined here, in the test program, so that every call
// of the program and of the libraries it loads comes here first and then goes on to the
// C library's own.
#include "kill_at_step.h"

#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
using kestrova::testing::real;

extern "C" {

int rename(const char* from, const char* to) noexcept {
    if (before_change(from, to)) return -1;
    static auto next = real<int (*)(const char*, const char*)>("rename");
    return next(from, to);
}

int renameat(int from_dir, const char* from, int to_dir, const char* to) noexcept {
    if (before_change(from, to)) return -1;
    static auto next = real<int (*)(int, const char*, int, const char*)>("renameat");
    return next(from_dir, from, to_dir, to);
}

int link(const char* from, const char* to) noexcept {
    if (before_change(from, to)) return -1;
    static auto next = real<int (*)(const char*, const char*)>("link");
    return next(from, to);
}

int linkat(int from_dir, const char* from, int to_dir, const char* to, int flags) noexcept {
    if (before_change(from, to)) return -1;
    static auto next = real<int (*)(int, const char*, int, const char*, int)>("linkat");
    return next(from_dir, from, to_dir, to, flags);
}

int unlink(const char* path) noexcept {
    if (before_change(path)) return -1;
    static auto next = real<int (*)(const char*)>("unlink");
    return next(path);
}

int unlinkat(int dir, const char* path, int flags) noexcept {
    if (before_change(path)) return -1;
    static auto next = real<int (*)(int, const char*, int)>("unlinkat");
    return next(dir, path, flags);
}

}  // extern "C"
