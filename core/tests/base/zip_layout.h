#pragma once
// Reads the raw records of a ZIP file, so that tests see what the writer put on disk
// rather than what a reader makes of it.
#include <cstdint>
#include <string>
#include <vector>

namespace kestrova::testing {

struct RawZipEntry {
    std::string name;
    uint16_t version_needed, flags, method, dos_time, dos_date;
    uint16_t central_extra_length, local_extra_length;
    uint32_t compressed_size, size;
};

struct RawZip {
    std::vector<RawZipEntry> entries;
    bool has_zip64_records = false;  // the locator of a ZIP64 end record
    bool valid = false;              // the end record and every header were found where stated
};

inline uint16_t le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
inline uint32_t le32(const std::string& b, size_t at) { return le16(b, at) | static_cast<uint32_t>(le16(b, at + 2)) << 16; }

inline RawZip parse_zip(const std::string& bytes) {
    RawZip zip;
    if (bytes.size() < 22) return zip;
    size_t end = bytes.size() - 22;  // no archive comment is written
    if (bytes.compare(end, 4, "PK\x05\x06") != 0) return zip;
    zip.has_zip64_records = end >= 20 && bytes.compare(end - 20, 4, "PK\x06\x07") == 0;
    uint16_t count = le16(bytes, end + 10);
    size_t at = le32(bytes, end + 16);
    for (uint16_t i = 0; i < count; ++i) {
        if (at + 46 > bytes.size() || bytes.compare(at, 4, "PK\x01\x02") != 0) return zip;
        RawZipEntry e;
        e.version_needed = le16(bytes, at + 6);
        e.flags = le16(bytes, at + 8);
        e.method = le16(bytes, at + 10);
        e.dos_time = le16(bytes, at + 12);
        e.dos_date = le16(bytes, at + 14);
        e.compressed_size = le32(bytes, at + 20);
        e.size = le32(bytes, at + 24);
        uint16_t name_length = le16(bytes, at + 28);
        e.central_extra_length = le16(bytes, at + 30);
        uint16_t comment_length = le16(bytes, at + 32);
        size_t local = le32(bytes, at + 42);
        e.name = bytes.substr(at + 46, name_length);
        if (local + 30 > bytes.size() || bytes.compare(local, 4, "PK\x03\x04") != 0) return zip;
        e.local_extra_length = le16(bytes, local + 28);
        zip.entries.push_back(e);
        at += 46 + name_length + e.central_extra_length + comment_length;
    }
    zip.valid = true;
    return zip;
}

}  // namespace kestrova::testing
