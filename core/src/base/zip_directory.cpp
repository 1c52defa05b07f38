#include "base/zip_directory.h"

#include <string>
#include <string_view>

#include "base/file_window.h"
#include "base/little_endian.h"

namespace kestrova {
namespace {

constexpr std::uint64_t kEndSize = 22;      // the end of central directory record, without its comment
constexpr std::uint64_t kLocatorSize = 20;  // the ZIP64 end locator, just before it
constexpr std::uint64_t kEnd64Size = 56;    // the ZIP64 end record, without its extensible data

Result<std::string> read_at(const Fd& file, std::uint64_t offset, std::size_t size) {
    FileWindow window(file, offset, offset + size, inconsistent_archive());
    KV_ASSIGN(const std::string_view bytes, window.take(size));
    return std::string(bytes);
}

// The directory must end before the record that states it.
Result<ZipDirectory> ending_before(ZipDirectory directory, std::uint64_t record) {
    if (directory.offset > record || directory.size > record - directory.offset) return inconsistent_archive();
    return directory;
}

// A ZIP64 directory need only end before the plain record, as the library checks it: it may
// run over the ZIP64 records themselves, say held in its last entry's comment.
Result<ZipDirectory> zip64_directory(const Fd& archive, std::uint64_t locator, std::uint64_t end) {
    KV_ASSIGN(const std::string located, read_at(archive, locator, kLocatorSize));
    const std::uint64_t end64 = little_endian(located, 8, 8);
    if (end64 > locator || locator - end64 < kEnd64Size) return inconsistent_archive();
    KV_ASSIGN(const std::string record, read_at(archive, end64, kEnd64Size));
    if (record.compare(0, 4, "PK\x06\x06") != 0) return inconsistent_archive();
    return ending_before({little_endian(record, 32, 8), little_endian(record, 40, 8), little_endian(record, 48, 8), true},
                         end);
}

}  // namespace

Error inconsistent_archive() { return error("invalid Zip archive: Zip archive inconsistent"); }

Result<ZipDirectory> zip_directory(const Fd& archive, std::uint64_t end) {
    KV_ASSIGN(const std::string record, read_at(archive, end, kEndSize));
    if (record.compare(0, 4, "PK\x05\x06") != 0) return inconsistent_archive();
    if (end >= kLocatorSize) {
        KV_ASSIGN(const std::string signature, read_at(archive, end - kLocatorSize, 4));
        if (signature == "PK\x06\x07") return zip64_directory(archive, end - kLocatorSize, end);
    }
    return ending_before({little_endian(record, 10, 2), little_endian(record, 12, 4), little_endian(record, 16, 4), false},
                         end);
}

}  // namespace kestrova
