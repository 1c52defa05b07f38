#include "base/utf8_lossy.h"

#include <gtest/gtest.h>

using kestrova::utf8_lossy;

namespace {

TEST(Utf8Lossy, ReplacesEachMaximalInvalidSequenceOnce) {
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        std::string in, out;
    } cases[] = {
        {"plain ascii", "plain ascii"},
        {"biên bản ✓ 𝄞", "biên bản ✓ 𝄞"},
        {"a\xFF" "b", "a" + r + "b"},
        {"\xC0\xAF", r + r},                    // overlong lead bytes start nothing
        {"\xE2\x82", r},                        // cut short at the end: one replacement
        {"\xE2\x82x", r + "x"},                 // cut short before ASCII
        {"\xE2\x28\xA1", r + "(" + r},          // bad second byte: the lead alone
        {"\xED\xA0\x80", r + r + r},            // a surrogate is no sequence
        {"\xF0\x9F\x98", r},                    // four-byte lead cut short
        {"\xF4\x90\x80\x80", r + r + r + r},    // above U+10FFFF
        {"\x80\x80", r + r},                    // lone continuation bytes
    };
    for (const auto& c : cases) EXPECT_EQ(utf8_lossy(c.in), c.out) << c.in;
}

}  // namespace
