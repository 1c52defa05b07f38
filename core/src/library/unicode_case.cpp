#include "library/unicode_case.h"

#include <algorithm>
#include <span>

#include "base/utf8.h"
#include "library/unicode_lower_table.h"

namespace kestrova::library {
namespace {

// One code point at `i`; bytes that are not valid UTF-8 pass as themselves, one at a time.
struct Decoded {
    char32_t cp;
    size_t length;
};

Decoded decode(std::string_view s, size_t i) {
    CodePoint c = decode_utf8(s, i);
    return c.valid ? Decoded{c.value, c.length} : Decoded{static_cast<unsigned char>(s[i]), 1};
}

char32_t lower_of(char32_t cp) {
    std::span<const LowerRun> runs = lower_case_runs();
    auto it =
        std::upper_bound(runs.begin(), runs.end(), cp, [](char32_t c, const LowerRun& run) { return c < run.first; });
    if (it == runs.begin()) return cp;
    const LowerRun& run = *(it - 1);
    if (cp > run.last || (cp - run.first) % run.stride != 0) return cp;
    return static_cast<char32_t>(static_cast<int32_t>(cp) + run.delta);
}

}  // namespace

std::string to_lower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto [cp, n] = decode(text, i);
        if (cp < 0x80) {
            out += static_cast<char>(cp >= 'A' && cp <= 'Z' ? cp + 32 : cp);
        } else if (n == 1) {
            out += text[i];  // a stray byte stays as it is
        } else if (cp == 0x0130) {
            out += "i\xCC\x87";  // the one mapping to two code points: i + combining dot above
        } else {
            append_utf8(out, lower_of(cp));
        }
        i += n;
    }
    return out;
}

std::u32string code_points(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto [cp, n] = decode(text, i);
        out += cp;
        i += n;
    }
    return out;
}

bool is_unicode_space(char32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000;
}

std::string_view trim_unicode_space(std::string_view text) {
    size_t start = 0;
    while (start < text.size()) {
        auto [cp, n] = decode(text, start);
        if (!is_unicode_space(cp)) break;
        start += n;
    }
    size_t end = start;
    for (size_t i = start; i < text.size();) {
        auto [cp, n] = decode(text, i);
        i += n;
        if (!is_unicode_space(cp)) end = i;
    }
    return text.substr(start, end - start);
}

std::string remove_unicode_space(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto [cp, n] = decode(text, i);
        if (!is_unicode_space(cp)) out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

std::string_view first_word(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        auto [cp, n] = decode(text, i);
        if (is_unicode_space(cp)) return text.substr(0, i);
        i += n;
    }
    return text;
}

}  // namespace kestrova::library
