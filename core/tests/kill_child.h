#pragma once
// Runs work in a forked child and kills it with SIGKILL after a delay, as a crash
// would. The parent must hold no open database connection across the fork.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

namespace kestrova::testing {

// True when the child was killed before it finished.
inline bool killed_after(std::chrono::microseconds delay, const std::function<void()>& work) {
    pid_t pid = ::fork();
    if (pid == 0) {
        work();
        ::_exit(0);
    }
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status);
}

// How long work takes in a child that is left to finish.
inline std::chrono::microseconds child_duration(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
}

}  // namespace kestrova::testing
