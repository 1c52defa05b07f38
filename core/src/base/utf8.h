#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace kestrova {

struct CodePoint {
    char32_t value;
    size_t length;  // bytes taken; 1 for an invalid byte
    bool valid;
};

// The code point starting at `pos`; overlong forms, surrogates and values past
// U+10FFFF are invalid.
CodePoint decode_utf8(std::string_view s, size_t pos);
void append_utf8(std::string& out, char32_t cp);
// Every code point of the text valid, as decode_utf8 judges it.
bool is_valid_utf8(std::string_view s);

}  // namespace kestrova
