// Described records: read from both argument forms and written back in field order.
#include <gtest/gtest.h>

#include "commands/record_args.h"
#include "json/reader.h"
#include "json/record_writer.h"

using namespace kestrova;

namespace {

enum class Mode { None, FailOnly };

constexpr auto describe(record::Tag<Mode>) {
    return record::Choices<Mode, 2>{{{{Mode::None, "NONE"}, {Mode::FailOnly, "FAIL_ONLY"}}}};
}

struct Carry {
    bool pass = false;
    bool comment = false;
};

constexpr auto describe(record::Tag<Carry>) {
    return record::Description{"Carry", std::tuple{record::field("pass", &Carry::pass),
                                                   record::field("comment", &Carry::comment, record::Defaulted)}};
}

struct Sample {
    std::string session_id;
    Mode mode = Mode::None;
    std::optional<std::string> note;
    std::optional<int64_t> weight;
    std::vector<uint8_t> pdf;
    std::optional<Carry> carry;
    std::vector<Carry> history;
    std::vector<std::string> keys;
};

constexpr auto describe(record::Tag<Sample>) {
    using record::field;
    return record::Description{
        "Sample", std::tuple{field("sessionId", &Sample::session_id), field("evidenceMode", &Sample::mode),
                             field("note", &Sample::note, record::Omitted),
                             field("weight", &Sample::weight, record::Optional), field("pdf", &Sample::pdf),
                             field("carry", &Sample::carry, record::Optional), field("history", &Sample::history),
                             field("keys", &Sample::keys)}};
}

Result<Sample> read_sample(const char* text) {
    auto v = json::parse(text);
    EXPECT_TRUE(v.ok()) << text;
    KV_ASSIGN(auto fields, commands::read_record(*v, commands::record_spec<Sample>()));
    return commands::record_from<Sample>(fields.as_array());
}

TEST(DescribedRecord, BothFormsReadAndWriteBackInFieldOrder) {
    struct Case {
        const char* sent;
        const char* written;
    };
    const Case cases[] = {
        {R"({"keys":["a"],"sessionId":"s1","evidenceMode":"FAIL_ONLY","note":"n","weight":3,"pdf":[1,255],)"
         R"("carry":{"pass":true},"history":[{"pass":false,"comment":true}]})",
         R"({"sessionId":"s1","evidenceMode":"FAIL_ONLY","note":"n","weight":3,"pdf":[1,255],)"
         R"("carry":{"pass":true,"comment":false},"history":[{"pass":false,"comment":true}],"keys":["a"]})"},
        // Array form; an absent Omitted field is left out, an absent Optional one written as null.
        {R"(["s2",{"NONE":null},null,null,[],[true,true],[],[]])",
         R"({"sessionId":"s2","evidenceMode":"NONE","weight":null,"pdf":[],"carry":{"pass":true,"comment":true},)"
         R"("history":[],"keys":[]})"},
    };
    for (const auto& c : cases) {
        auto sample = read_sample(c.sent);
        ASSERT_TRUE(sample.ok()) << c.sent << ": " << sample.error_text();
        EXPECT_EQ(json::compact(*sample), c.written) << c.sent;
    }
}

TEST(DescribedRecord, RefusalsNameTheRecordAndTheField) {
    struct Case {
        const char* sent;
        const char* refusal;
    };
    const Case cases[] = {
        {R"({"sessionId":"s"})", "missing field `evidenceMode`"},
        {R"({"sessionId":"s","evidenceMode":"ALL"})", "unknown variant `ALL`, expected one of `NONE`, `FAIL_ONLY`"},
        {R"(["s"])", "invalid length 1, expected struct Sample with 8 elements"},
        {R"(5)", "invalid type: integer `5`, expected struct Sample"},
        {R"(["s","NONE",null,null,[256],null,[],[]])", "invalid value: integer `256`, expected u8"},
        {R"(["s","NONE",null,null,[],{"comment":null},[],[]])", "invalid type: null, expected a boolean"},
    };
    for (const auto& c : cases) {
        auto sample = read_sample(c.sent);
        ASSERT_FALSE(sample.ok()) << c.sent;
        EXPECT_EQ(sample.error_text(), c.refusal) << c.sent;
    }
}

TEST(DescribedRecord, ListsOfPairsWriteAsArrays) {
    std::vector<std::pair<std::string, int64_t>> counts{{"PASS", 2}, {"FAIL", 0}};
    EXPECT_EQ(json::compact_list(counts), R"([["PASS",2],["FAIL",0]])");
}

}  // namespace
