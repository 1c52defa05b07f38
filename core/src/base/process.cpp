#include "base/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>

extern char** environ;

namespace kestrova {

// Double fork: the middle process spawns the program and exits at once, so the
// program is adopted by init and never left as a zombie. The spawn's error
// number comes back through a pipe.
Status start_detached(const std::vector<std::string>& argv) {
    if (argv.empty()) return error("empty command");
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return error(std::strerror(errno));
    pid_t middle = fork();
    if (middle < 0) {
        int e = errno;
        close(fds[0]);
        close(fds[1]);
        return error(std::strerror(e));
    }
    if (middle == 0) {
        close(fds[0]);
        setsid();
        pid_t pid = 0;
        int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
        (void)!write(fds[1], &rc, sizeof rc);
        _exit(0);
    }
    close(fds[1]);
    int rc = 0;
    ssize_t n = read(fds[0], &rc, sizeof rc);
    close(fds[0]);
    waitpid(middle, nullptr, 0);
    if (n != static_cast<ssize_t>(sizeof rc)) return error("could not start " + argv[0]);
    if (rc != 0) return error(argv[0] + ": " + std::strerror(rc));
    return {};
}

Result<int> run_waited(const std::vector<std::string>& argv, std::chrono::milliseconds limit) {
    if (argv.empty()) return error("empty command");
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return error(argv[0] + ": " + std::strerror(rc));

    // Polled rather than signalled: the core installs no SIGCHLD handler.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) return error(std::strerror(errno));
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return error(argv[0] + " did not finish in time");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return error(argv[0] + " ended by signal " + std::to_string(WTERMSIG(status)));
}

}  // namespace kestrova
