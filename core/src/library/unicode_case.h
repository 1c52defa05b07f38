#pragma once
// Unicode text helpers over UTF-8: full lower-case mapping and white space.
#include <string>
#include <string_view>

namespace kestrova::library {

// Every code point by the Unicode lower-case mapping ("NĐ" gives "nđ", "İ" gives "i̇").
std::string to_lower(std::string_view text);

// The code points of the text; bytes that are not valid UTF-8 pass one by one.
std::u32string code_points(std::string_view text);

// The Unicode White_Space property.
bool is_unicode_space(char32_t cp);

// The text without Unicode white space at both ends.
std::string_view trim_unicode_space(std::string_view text);

// The text with every Unicode white-space character removed.
std::string remove_unicode_space(std::string_view text);

// The text up to its first Unicode white-space character.
std::string_view first_word(std::string_view text);

}  // namespace kestrova::library
