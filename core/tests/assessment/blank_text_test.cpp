#include <gtest/gtest.h>

#include "assessment/blank_text.h"

namespace kestrova::assessment {
namespace {

TEST(ConstructionSyncBlankText, OnlyUnicodeWhiteSpaceIsBlank) {
    struct Case {
        std::string_view text;
        bool blank;
    } cases[] = {
        {"", true},
        {" \t\r\n\v\f", true},
        {"\u00A0\u0085\u1680\u2000\u200A\u2028\u2029\u202F\u205F\u3000", true},
        {"\u200B", false},  // zero-width space is not white space
        {"\uFEFF", false},
        {"  a  ", false},
        {" Đ", false},
        {"\xC2", false},      // cut short
        {"\xC0\xA0", false},  // overlong form of a blank
        {"\xFF", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_blank(c.text), c.blank) << testing::PrintToString(std::string(c.text));
    EXPECT_TRUE(is_blank(std::optional<std::string>{}));
}

}  // namespace
}  // namespace kestrova::assessment
