#include "evidence/evidence_stored_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kestrova::evidence {
namespace {

// Closes the descriptor on every way out.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

Error system_error(int e) { return error(std::strerror(e)); }

}  // namespace

std::string missing_file_text() { return std::strerror(ENOENT); }

Result<std::string> read_stored_bytes(const std::filesystem::path& path, std::uintmax_t limit,
                                      const char* too_large) {
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) return system_error(errno);
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) return system_error(errno);
    if (S_ISDIR(st.st_mode)) return system_error(EISDIR);
    if (!S_ISREG(st.st_mode)) return system_error(EINVAL);
    if (static_cast<std::uintmax_t>(st.st_size) > limit) return error(too_large);

    // Read to the end, but never past the limit, should the file grow meanwhile.
    std::string bytes;
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() >= limit + 1) return error(too_large);
            bytes.resize(std::min<std::uintmax_t>(limit + 1, bytes.size() + 65536));
        }
        ssize_t n = ::read(file.fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return system_error(errno);
        if (n == 0) break;
        filled += static_cast<size_t>(n);
    }
    if (filled > limit) return error(too_large);
    bytes.resize(filled);
    return bytes;
}

}  // namespace kestrova::evidence
