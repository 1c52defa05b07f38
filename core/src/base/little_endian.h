#pragma once
// Unsigned integers as ZIP records store them: least significant byte first.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kestrova {

inline std::uint64_t little_endian(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = size; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace kestrova
