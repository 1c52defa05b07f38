#pragma once
// Writes ZIP records byte by byte, for layouts no writer makes: a second central directory,
// end records that disagree, extra fields of a test's choosing. Entries are stored, dated
// 1980-01-01, without comments, their extra field the same in both headers.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kestrova::testing {

struct RecordEntry {
    std::string name;
    std::string data;
    std::string extra;
};

inline std::string le(std::uint64_t value, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
    return bytes;
}

inline std::uint32_t crc_of(const std::string& bytes) {
    return static_cast<std::uint32_t>(::crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// The fields that local and central headers share, from "version needed" on.
inline std::string shared_fields(const RecordEntry& e) {
    return le(20, 2) + le(0, 2) + le(0, 2) + le(0, 2) + le(0x21, 2) + le(crc_of(e.data), 4) + le(e.data.size(), 4) +
           le(e.data.size(), 4) + le(e.name.size(), 2) + le(e.extra.size(), 2);
}

// Each entry's local header and data, one after the other.
inline std::string local_records(const std::vector<RecordEntry>& entries) {
    std::string bytes;
    for (const auto& e : entries) bytes += "PK\x03\x04" + shared_fields(e) + e.name + e.extra + e.data;
    return bytes;
}

// The central directory of local_records(entries) placed `base` bytes into the file.
inline std::string central_directory(const std::vector<RecordEntry>& entries, std::uint64_t base = 0) {
    std::string bytes;
    std::uint64_t local = base;
    for (const auto& e : entries) {
        bytes += "PK\x01\x02" + le(0x031E, 2) + shared_fields(e) + le(0, 2) + le(0, 2) + le(0, 2) +
                 le(0100644u << 16, 4) + le(local, 4) + e.name + e.extra;
        local += 30 + e.name.size() + e.extra.size() + e.data.size();
    }
    return bytes;
}

// An end record stating a directory of `count` entries and `size` bytes at `offset`, which
// `comment_size` bytes of comment follow.
inline std::string end_record(std::uint64_t count, std::uint64_t size, std::uint64_t offset, std::uint64_t comment_size) {
    return "PK\x05\x06" + le(0, 2) + le(0, 2) + le(count, 2) + le(count, 2) + le(size, 4) + le(offset, 4) +
           le(comment_size, 2);
}

// A ZIP64 end record placed at `at` stating such a directory, and its locator.
inline std::string zip64_end_records(std::uint64_t count, std::uint64_t size, std::uint64_t offset, std::uint64_t at) {
    return "PK\x06\x06" + le(44, 8) + le(45, 2) + le(45, 2) + le(0, 4) + le(0, 4) + le(count, 8) + le(count, 8) +
           le(size, 8) + le(offset, 8) + "PK\x06\x07" + le(0, 4) + le(at, 8) + le(1, 4);
}

// An archive of `entries` as a writer lays it out, its end record followed by `comment`.
inline std::string zip_of(const std::vector<RecordEntry>& entries, const std::string& comment = "") {
    const std::string locals = local_records(entries);
    const std::string directory = central_directory(entries);
    return locals + directory + end_record(entries.size(), directory.size(), locals.size(), comment.size()) + comment;
}

// An Info-ZIP Unicode Path extra field naming an entry `name` in place of `stored` when
// `crc` is the checksum of `stored` (version 1).
inline std::string unicode_path_field(const std::string& name, std::uint32_t crc, int version = 1) {
    return le(0x7075, 2) + le(5 + name.size(), 2) + le(version, 1) + le(crc, 4) + name;
}

}  // namespace kestrova::testing
