#pragma once
// Reads a stretch of a file from its start to its end in order, through a window of fixed
// size: however long a stretch a file claims, no more than the window is held in memory.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/no_follow.h"
#include "base/result.h"

namespace kestrova {

class FileWindow {
public:
    // The most one take() hands out.
    static constexpr std::size_t kCapacity = std::size_t{64} << 10;

    // The stretch [begin, end), begin <= end. `past_end`: what a take or skip beyond the
    // stretch's end, or the file's, fails with.
    FileWindow(const Fd& file, std::uint64_t begin, std::uint64_t end, Error past_end);

    std::uint64_t left() const { return end_ - position_; }
    // The next `size` bytes (at most kCapacity), valid until the next call.
    Result<std::string_view> take(std::size_t size);
    Status skip(std::uint64_t size);

private:
    const Fd& file_;
    std::uint64_t position_;  // in the file, of the next byte handed out
    std::uint64_t end_;
    Error past_end_;
    std::vector<char> window_;
    std::size_t start_ = 0;   // window_[start_, filled_) holds the file's bytes from position_ on
    std::size_t filled_ = 0;
};

}  // namespace kestrova
