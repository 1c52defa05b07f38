#include "base/utf8_escaped.h"

#include "base/utf8.h"

namespace kestrova {

std::string utf8_escaped(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const CodePoint c = decode_utf8(bytes, i);
        if (c.valid && bytes[i] != '\0') {
            out.append(bytes.substr(i, c.length));
        } else {
            const auto b = static_cast<unsigned char>(bytes[i]);
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        }
        i += c.length;
    }
    return out;
}

}  // namespace kestrova
