#include "assessment/blank_text.h"

#include <cstdint>

#include "base/utf8.h"

namespace kestrova::assessment {
namespace {

bool is_white_space(uint32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000;
}

}  // namespace

bool is_blank(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        CodePoint cp = decode_utf8(text, pos);
        if (!cp.valid || !is_white_space(cp.value)) return false;
        pos += cp.length;
    }
    return true;
}

bool is_blank(const std::optional<std::string>& text) { return !text || is_blank(std::string_view(*text)); }

}  // namespace kestrova::assessment
