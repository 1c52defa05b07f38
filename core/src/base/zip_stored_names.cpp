#include "base/zip_stored_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string_view>

namespace kestrova {
namespace {

constexpr std::size_t kEndSize = 22;           // the end of central directory record, without its comment
constexpr std::size_t kLocatorSize = 20;       // the ZIP64 end locator, just before it
constexpr std::size_t kEnd64Size = 56;         // the ZIP64 end record
constexpr std::size_t kEntrySize = 46;         // a central directory entry, without its name, extra and comment
constexpr std::size_t kLongestComment = 65535;

Error not_a_zip() { return error("invalid Zip archive: Zip archive inconsistent"); }

std::uint64_t little_endian(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = size; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

Result<std::string> read_at(const Fd& file, std::uint64_t offset, std::uint64_t size) {
    std::string bytes(size, '\0');
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(file.get(), bytes.data() + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return system_error_text(errno);
        if (n == 0) return not_a_zip();
        done += static_cast<std::size_t>(n);
    }
    return bytes;
}

struct Directory {
    std::uint64_t count;
    std::uint64_t size;
    std::uint64_t offset;
};

// The last end record whose comment reaches the end of the file.
Result<Directory> directory_of(const Fd& file, std::uint64_t file_size) {
    const std::uint64_t tail_size = std::min<std::uint64_t>(file_size, kEndSize + kLongestComment);
    if (tail_size < kEndSize) return not_a_zip();
    KV_ASSIGN(const std::string tail, read_at(file, file_size - tail_size, tail_size));
    for (std::size_t at = tail_size - kEndSize + 1; at-- > 0;) {
        if (tail.compare(at, 4, "PK\x05\x06") != 0) continue;
        if (at + kEndSize + little_endian(tail, at + 20, 2) != tail_size) continue;
        Directory directory{little_endian(tail, at + 10, 2), little_endian(tail, at + 12, 4), little_endian(tail, at + 16, 4)};
        if (directory.count != 0xFFFF && directory.size != 0xFFFFFFFF && directory.offset != 0xFFFFFFFF) return directory;
        const std::uint64_t end = file_size - tail_size + at;
        if (end < kLocatorSize) return not_a_zip();
        KV_ASSIGN(const std::string locator, read_at(file, end - kLocatorSize, kLocatorSize));
        if (locator.compare(0, 4, "PK\x06\x07") != 0) return not_a_zip();
        const std::uint64_t end64 = little_endian(locator, 8, 8);
        if (end64 > file_size || file_size - end64 < kEnd64Size) return not_a_zip();
        KV_ASSIGN(const std::string record, read_at(file, end64, kEnd64Size));
        if (record.compare(0, 4, "PK\x06\x06") != 0) return not_a_zip();
        return Directory{little_endian(record, 32, 8), little_endian(record, 40, 8), little_endian(record, 48, 8)};
    }
    return not_a_zip();
}

}  // namespace

Result<std::vector<std::string>> zip_stored_names(const Fd& archive) {
    struct stat info {};
    if (::fstat(archive.get(), &info) != 0) return system_error_text(errno);
    const auto file_size = static_cast<std::uint64_t>(info.st_size);
    KV_ASSIGN(const Directory directory, directory_of(archive, file_size));
    if (directory.offset > file_size || directory.size > file_size - directory.offset) return not_a_zip();
    KV_ASSIGN(const std::string bytes, read_at(archive, directory.offset, directory.size));
    std::vector<std::string> names;
    std::size_t at = 0;
    for (std::uint64_t i = 0; i < directory.count; ++i) {
        if (bytes.size() - at < kEntrySize || bytes.compare(at, 4, "PK\x01\x02") != 0) return not_a_zip();
        const std::size_t name_size = little_endian(bytes, at + 28, 2);
        const std::size_t rest = name_size + little_endian(bytes, at + 30, 2) + little_endian(bytes, at + 32, 2);
        if (bytes.size() - at - kEntrySize < rest) return not_a_zip();
        names.push_back(bytes.substr(at + kEntrySize, name_size));
        at += kEntrySize + rest;
    }
    return names;
}

}  // namespace kestrova
