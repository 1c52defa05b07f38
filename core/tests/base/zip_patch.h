#pragma once
// Changes fields of a written ZIP in place, in the local and the central header of an
// entry alike, to make the damaged and hostile archives that a reader must refuse.
#include <cstdint>
#include <string>

#include "base/zip_layout.h"

namespace kestrova::testing {

struct ZipHeaders {
    size_t local;
    size_t central;
};

// The header offsets of the entry at `index` in archive order.
inline ZipHeaders zip_headers(const std::string& bytes, size_t index) {
    size_t end = bytes.size() - 22;
    size_t at = le32(bytes, end + 16);
    for (size_t i = 0; i < index; ++i) at += 46 + le16(bytes, at + 28) + le16(bytes, at + 30) + le16(bytes, at + 32);
    return ZipHeaders{le32(bytes, at + 42), at};
}

inline void put_le16(std::string& b, size_t at, uint16_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}
inline void put_le32(std::string& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}

inline void set_flags(std::string& b, size_t index, uint16_t flags) {
    auto h = zip_headers(b, index);
    put_le16(b, h.local + 6, flags);
    put_le16(b, h.central + 8, flags);
}
inline void set_method(std::string& b, size_t index, uint16_t method) {
    auto h = zip_headers(b, index);
    put_le16(b, h.local + 8, method);
    put_le16(b, h.central + 10, method);
}
inline void set_crc(std::string& b, size_t index, uint32_t crc) {
    auto h = zip_headers(b, index);
    put_le32(b, h.local + 14, crc);
    put_le32(b, h.central + 16, crc);
}
inline void set_size(std::string& b, size_t index, uint32_t size) {
    auto h = zip_headers(b, index);
    put_le32(b, h.local + 22, size);
    put_le32(b, h.central + 24, size);
}
// The new name must be as long as the old one.
inline void set_name(std::string& b, size_t index, const std::string& name) {
    auto h = zip_headers(b, index);
    b.replace(h.local + 30, name.size(), name);
    b.replace(h.central + 46, name.size(), name);
}
// Unix mode in the external attributes, as `zip -y` stores a symbolic link.
inline void set_unix_mode(std::string& b, size_t index, uint32_t mode) {
    auto h = zip_headers(b, index);
    b[h.central + 5] = 3;  // made by: Unix
    put_le32(b, h.central + 38, mode << 16);
}
// The first compressed byte of the entry's data.
inline size_t data_offset(const std::string& b, size_t index) {
    auto h = zip_headers(b, index);
    return h.local + 30 + le16(b, h.local + 26) + le16(b, h.local + 28);
}

}  // namespace kestrova::testing
