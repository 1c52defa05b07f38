#include <gtest/gtest.h>

#include "json/reader.h"
#include "json/writer.h"

using kestrova::json::parse;
using kestrova::json::Value;

namespace {

struct RefusalCase {
    const char* text;
    const char* refusal;
};

class JsonRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(JsonRefusal, NamesTheFaultAndWhere) {
    auto r = parse(GetParam().text);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error_text(), GetParam().refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonRefusal,
    ::testing::Values(RefusalCase{"", "EOF while parsing a value at line 1 column 0"},
                      RefusalCase{"x", "expected value at line 1 column 1"},
                      RefusalCase{"{\"a\":1,}", "trailing comma at line 1 column 8"},
                      RefusalCase{"[1,2", "EOF while parsing a list at line 1 column 4"},
                      RefusalCase{"{\n  \"a\" 1}", "expected `:` at line 2 column 7"},
                      RefusalCase{"{\"a\":1} x", "trailing characters at line 1 column 9"},
                      RefusalCase{"{1:2}", "key must be a string at line 1 column 2"},
                      RefusalCase{"[01]", "invalid number at line 1 column 3"},
                      RefusalCase{"\"a\\qb\"", "invalid escape at line 1 column 4"},
                      RefusalCase{"\"a\x01\"", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
                      RefusalCase{"\"\xff\"", "invalid unicode code point at line 1 column 2"},
                      RefusalCase{"{\"a\":1 \"b\":2}", "expected `,` or `}` at line 1 column 8"},
                      RefusalCase{"1e999", "number out of range at line 1 column 5"}));

TEST(JsonReader, RefusesNestingDeeperThanTheLimitWithoutCrashing) {
    std::string deep(100000, '[');
    auto r = parse(deep);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error_text().rfind("recursion limit exceeded", 0), 0u) << r.error_text();
    EXPECT_TRUE(parse(std::string(100, '[') + std::string(100, ']')).ok());
}

TEST(JsonReader, KeepsIntegersApartFromReals) {
    auto v = parse(R"({"a":5,"b":5.0,"c":-9223372036854775808,"d":18446744073709551615,"e":1e2})");
    ASSERT_TRUE(v.ok()) << v.error_text();
    EXPECT_TRUE(v->find("a")->is_int());
    EXPECT_TRUE(v->find("b")->is_float());
    EXPECT_EQ(v->find("c")->as_int(), INT64_MIN);
    EXPECT_TRUE(v->find("d")->is_uint());
    EXPECT_TRUE(v->find("e")->is_float());
}

TEST(JsonReader, DecodesEscapesAndSurrogatePairs) {
    auto v = parse(R"("\u0041\u1ea1\ud83d\ude00\/\n")");
    ASSERT_TRUE(v.ok()) << v.error_text();
    EXPECT_EQ(v->as_string(), "A\xe1\xba\xa1\xf0\x9f\x98\x80/\n");
}

TEST(JsonReader, RecordsWhereEachValueEnds) {
    auto v = parse("{\n  \"a\": [1,\n 2]\n}");
    ASSERT_TRUE(v.ok());
    EXPECT_EQ(v->find("a")->position().line, 3u);
    EXPECT_EQ(v->find("a")->position().column, 3u);
    EXPECT_EQ(v->position().line, 4u);
}

TEST(JsonReader, ObjectMembersComeBackInByteOrder) {
    auto v = parse(R"({"b":1,"a":2,"B":3,"é":4})");
    ASSERT_TRUE(v.ok());
    EXPECT_EQ(kestrova::json::to_compact(*v), R"({"B":3,"a":2,"b":1,"é":4})");
}

}  // namespace
