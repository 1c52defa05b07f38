#include "base/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

}  // namespace kestrova
