#include "pack/staged_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace kestrova::pack {
namespace {

Status write_synced(const std::filesystem::path& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return error(std::strerror(errno));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int e = errno;
            ::close(fd);
            return error(std::strerror(e));
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        return error(std::strerror(e));
    }
    if (::close(fd) != 0) return error(std::strerror(errno));
    return {};
}

}  // namespace

StagedFiles::~StagedFiles() {
    for (const auto& [temporary, final_path] : pending_) {
        std::error_code ec;
        std::filesystem::remove(temporary, ec);
    }
}

Status StagedFiles::add(std::string_view name, std::string_view bytes) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return error(ec.message());
    auto final_path = folder_ / std::string(name);
    auto temporary = folder_ / ("." + std::string(name) + "." + services_.new_id() + ".tmp");
    auto written = write_synced(temporary, bytes);
    if (!written) {
        std::filesystem::remove(temporary, ec);
        return written;
    }
    pending_.emplace_back(std::move(temporary), std::move(final_path));
    return {};
}

Status StagedFiles::commit() {
    while (!pending_.empty()) {
        std::error_code ec;
        std::filesystem::rename(pending_.front().first, pending_.front().second, ec);
        if (ec) return error(ec.message());
        pending_.erase(pending_.begin());
    }
    return {};
}

}  // namespace kestrova::pack
