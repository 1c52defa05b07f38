#include "base/file_window.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace kestrova {

FileWindow::FileWindow(const Fd& file, std::uint64_t begin, std::uint64_t end, Error past_end)
    : file_(file), position_(begin), end_(end), past_end_(std::move(past_end)), window_(kCapacity) {}

Result<std::string_view> FileWindow::take(std::size_t size) {
    if (size > kCapacity || size > left()) return past_end_;
    if (filled_ - start_ < size) {
        std::memmove(window_.data(), window_.data() + start_, filled_ - start_);
        filled_ -= start_;
        start_ = 0;
        const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(kCapacity, left()));
        while (filled_ < size) {
            const ssize_t n = ::pread(file_.get(), window_.data() + filled_, wanted - filled_,
                                      static_cast<off_t>(position_ + filled_));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return system_error_text(errno);
            if (n == 0) return past_end_;
            filled_ += static_cast<std::size_t>(n);
        }
    }
    const std::string_view piece(window_.data() + start_, size);
    start_ += size;
    position_ += size;
    return piece;
}

Status FileWindow::skip(std::uint64_t size) {
    if (size > left()) return past_end_;
    if (size <= filled_ - start_) {
        start_ += static_cast<std::size_t>(size);
    } else {
        start_ = filled_ = 0;
    }
    position_ += size;
    return {};
}

}  // namespace kestrova
