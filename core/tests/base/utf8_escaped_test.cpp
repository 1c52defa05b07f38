#include "base/utf8_escaped.h"

#include <gtest/gtest.h>

using kestrova::utf8_escaped;

namespace {

TEST(Utf8Escaped, ShowsEachByteOutsideAValidSequenceAsItsHexCode) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"evidence/a.txt", "evidence/a.txt"},
        {"biên bản ✓ 𝄞", "biên bản ✓ 𝄞"},
        {"evidence/x/\xFF" "1.txt", "evidence/x/\\xff1.txt"},
        {"\xC0\xAF", "\\xc0\\xaf"},              // overlong
        {"\xE2\x82", "\\xe2\\x82"},              // cut short at the end
        {"\xED\xA0\x80", "\\xed\\xa0\\x80"},     // a surrogate
        {"bi\xEAn \xC3\xA9", "bi\\xean é"},      // Latin-1 beside UTF-8
        {std::string("a\0b", 3), "a\\x00b"},         // a NUL inside
    };
    for (const auto& c : cases) EXPECT_EQ(utf8_escaped(c.in), c.out) << c.in;
}

}  // namespace
