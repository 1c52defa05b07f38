#include "pack/pack_signature.h"

#include <gtest/gtest.h>

#include "pack/pack_manifest.h"

using namespace kestrova;

namespace {

struct HmacCase {
    std::string key;
    std::string message;
    std::string digest;
};

// RFC 4231 test cases 1, 2 and 6 (a key longer than the block).
TEST(PackSignature, HmacSha256MatchesTheStandardVectors) {
    const std::vector<HmacCase> cases{
        {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const auto& c : cases) EXPECT_EQ(pack::hmac_sha256_hex(c.key, c.message), c.digest);
}

TEST(PackSignature, DigitsMatchInEitherCaseButExactlyOtherwise) {
    const std::string text = R"({"format":"zel-pack-v1","issued_at":"x","pack_type":"","version_label":"1"})";
    std::string digits = pack::pack_signature(text);
    ASSERT_EQ(digits.size(), 64u);
    std::string upper = digits;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string mixed = digits;
    for (size_t i = 0; i < mixed.size(); i += 2) mixed[i] = upper[i];

    const std::vector<std::pair<std::string, bool>> cases{
        {digits, true},        {upper, true},
        {mixed, true},         {digits + "\n", false},
        {" " + digits, false}, {digits.substr(0, 63), false},
        {"", false},           {digits.substr(1) + "0", false},
    };
    for (const auto& [given, matches] : cases) EXPECT_EQ(pack::signature_matches(given, text), matches) << given;
    EXPECT_FALSE(pack::signature_matches(digits, text + " "));
}

TEST(PackSignature, SignedTextIsRebuiltFromTheParsedValues) {
    auto m = pack::parse_pack_manifest(
        "{ \"version_label\" : \"2026\\u002e07\", \"format\": \"zel-pack-v1\", \"issued_at\": \"hôm nay \\\"x\\\"\",\n"
        "  \"unknown\": {\"a\": [1]} }");
    ASSERT_TRUE(m.ok()) << m.error_text();
    EXPECT_EQ(pack::signed_text(*m),
              R"({"format":"zel-pack-v1","issued_at":"hôm nay \"x\"","pack_type":"","version_label":"2026.07"})");
}

}  // namespace
