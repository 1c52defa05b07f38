#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "json/reader.h"
#include "json/writer.h"

using namespace kestrova::json;

namespace {

TEST(JsonWriter, RealsTakeTheShortestFormWithAFractionOrExponent) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {100.0, "100.0"},      {0.0, "0.0"},          {200.0 / 3.0, "66.66666666666667"},
        {0.5, "0.5"},          {1e16, "1e16"},        {1e15, "1000000000000000.0"},
        {1.5e-7, "1.5e-7"},    {0.0001, "0.0001"},    {-2.25, "-2.25"},
        {123456.789, "123456.789"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_real(c.value), c.text) << c.value;
}

TEST(JsonWriter, PlainRealsNeverUseAnExponent) {
    EXPECT_EQ(format_real_plain(1.5), "1.5");
    EXPECT_EQ(format_real_plain(2.0), "2.0");
    EXPECT_EQ(format_real_plain(100.5), "100.5");
    EXPECT_EQ(format_real_plain(1e-7), "0.0000001");
    EXPECT_EQ(format_real_plain(1e20), "100000000000000000000.0");
}

TEST(JsonWriter, EscapesOnlyWhatMustBeEscaped) {
    Writer w;
    w.string("q\" b\\ n\n t\t \x01 / Việt");
    EXPECT_EQ(w.text(), "\"q\\\" b\\\\ n\\n t\\t \\u0001 / Việt\"");
}

TEST(JsonWriter, CompactRecordKeepsFieldOrder) {
    Writer w;
    w.begin_object();
    w.field("z", std::string("1"));
    w.field("a", std::optional<std::string>{});
    w.field("list", std::vector<std::string>{});
    w.field("pct", 100.0);
    w.end_object();
    EXPECT_EQ(w.text(), R"({"z":"1","a":null,"list":[],"pct":100.0})");
}

TEST(JsonWriter, IndentedFormUsesTwoSpacesAndEmptyBrackets) {
    auto v = parse(R"({"b":[1,{"x":null}],"a":{},"c":[]})");
    ASSERT_TRUE(v.ok());
    EXPECT_EQ(to_indented(*v),
              "{\n  \"a\": {},\n  \"b\": [\n    1,\n    {\n      \"x\": null\n    }\n  ],\n  \"c\": []\n}");
}

TEST(JsonWriter, GenericValuesRoundTrip) {
    const char* text = R"({"a":[true,false,null,-5,18446744073709551615,1.25,"s"],"b":{}})";
    auto v = parse(text);
    ASSERT_TRUE(v.ok());
    EXPECT_EQ(to_compact(*v), text);
}

}  // namespace
