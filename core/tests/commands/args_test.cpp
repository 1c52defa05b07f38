#include <gtest/gtest.h>

#include "commands/args.h"
#include "json/reader.h"
#include "json/writer.h"

using namespace kestrova;
using namespace kestrova::commands;

namespace {

const RecordSpec kClone{"CloneLibraryInput",
                        {{"name", Kind::Text},
                         {"site_label", Kind::Text, Presence::Optional},
                         {"description", Kind::Text, Presence::Optional}}};
const RecordSpec kImport{"ImportWorkspaceInput",
                         {{"sourcePath", Kind::Text}, {"restoreCompany", Kind::Bool, Presence::Defaulted}}};
const RecordSpec kCategory{"CategoryInput", {{"code", Kind::Text}, {"keys", Kind::TextList}}};
const RecordSpec kCarry{"CarryForwardOptions", {{"pass", Kind::Bool}, {"comment", Kind::Bool}}};
constexpr std::string_view kEvidenceModes[] = {"NONE", "ALL", "FAIL_ONLY", "SELECTED"};
const RecordSpec kExport{"ExportPackageInput",
                         {{"sessionId", Kind::Text},
                          {"evidenceMode", Kind::Choice, Presence::Required, nullptr, kEvidenceModes},
                          {"reportPdf", Kind::Bytes, Presence::Optional},
                          {"weight", Kind::Int, Presence::Optional},
                          {"carry", Kind::Record, Presence::Optional, &kCarry}}};

// A command with one argument of every top-level kind, in declared order.
const std::vector<FieldSpec> kArgs{
    {"sessionId", Kind::Text},
    {"catalogTotal", Kind::Int},
    {"includeDeleted", Kind::Bool},
    {"programId", Kind::Text, Presence::Optional},
    {"progressPct", Kind::Real, Presence::Optional},
    {"seedDemoFindings", Kind::Bool, Presence::Optional},
};

std::string read_with(const char* payload_json, const std::vector<FieldSpec>& specs, const char* command = "cmd_x") {
    auto payload = json::parse(payload_json);
    EXPECT_TRUE(payload.ok()) << payload_json;
    auto args = read_args(Payload(*payload), command, specs);
    if (args) return "ok";
    return args.error_text();
}

struct ArgCase {
    const char* payload;
    const char* outcome;
};

class TopLevelArguments : public ::testing::TestWithParam<ArgCase> {};

TEST_P(TopLevelArguments, AreReadInDeclaredOrderWithExactRefusals) {
    EXPECT_EQ(read_with(GetParam().payload, kArgs), GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TopLevelArguments,
    ::testing::Values(
        ArgCase{R"({"sessionId":"s","catalogTotal":100,"includeDeleted":false})", "ok"},
        ArgCase{R"({"sessionId":"s","catalogTotal":100,"includeDeleted":false,"programId":null,"extra":1})", "ok"},
        ArgCase{R"({"catalogTotal":100,"includeDeleted":false})",
                "invalid args `sessionId` for command `cmd_x`: command cmd_x missing required key sessionId"},
        ArgCase{R"({"sessionId":null})", "invalid args `sessionId` for command `cmd_x`: invalid type: null, expected a string"},
        ArgCase{R"({"sessionId":5})", "invalid args `sessionId` for command `cmd_x`: invalid type: integer `5`, expected a string"},
        ArgCase{R"({"sessionId":"s","catalogTotal":"100"})",
                "invalid args `catalogTotal` for command `cmd_x`: invalid type: string \"100\", expected i64"},
        ArgCase{R"({"sessionId":"s","catalogTotal":100.5})",
                "invalid args `catalogTotal` for command `cmd_x`: invalid type: floating point `100.5`, expected i64"},
        ArgCase{R"({"sessionId":"s","catalogTotal":1.0})",
                "invalid args `catalogTotal` for command `cmd_x`: invalid type: floating point `1.0`, expected i64"},
        ArgCase{R"({"sessionId":"s","catalogTotal":9223372036854775808})",
                "invalid args `catalogTotal` for command `cmd_x`: invalid value: integer `9223372036854775808`, expected i64"},
        ArgCase{R"({"sessionId":"s","catalogTotal":1,"includeDeleted":1})",
                "invalid args `includeDeleted` for command `cmd_x`: invalid type: integer `1`, expected a boolean"},
        ArgCase{R"({"sessionId":"s","catalogTotal":1})",
                "invalid args `includeDeleted` for command `cmd_x`: command cmd_x missing required key includeDeleted"},
        ArgCase{R"({"sessionId":"s","catalogTotal":1,"includeDeleted":true,"programId":[]})",
                "invalid args `programId` for command `cmd_x`: invalid type: sequence, expected a string"},
        ArgCase{R"({"sessionId":"s","catalogTotal":1,"includeDeleted":true,"progressPct":"x"})",
                "invalid args `progressPct` for command `cmd_x`: invalid type: string \"x\", expected f64"},
        ArgCase{R"({"sessionId":"s","catalogTotal":1,"includeDeleted":true,"seedDemoFindings":{}})",
                "invalid args `seedDemoFindings` for command `cmd_x`: invalid type: map, expected a boolean"},
        // Both wrong: only the first in declared order is reported.
        ArgCase{R"({"sessionId":1,"catalogTotal":"x"})",
                "invalid args `sessionId` for command `cmd_x`: invalid type: integer `1`, expected a string"},
        ArgCase{R"({"sessionId":"quote\" and\nline"})",
                "invalid args `catalogTotal` for command `cmd_x`: command cmd_x missing required key catalogTotal"}));

TEST(TopLevelArguments, OptionalAbsentAndNullMeanTheSame) {
    auto a = json::parse(R"({"sessionId":"s","catalogTotal":1,"includeDeleted":true})");
    auto b = json::parse(R"({"sessionId":"s","catalogTotal":1,"includeDeleted":true,"programId":null,"progressPct":null})");
    auto ra = read_args(Payload(*a), "cmd_x", kArgs);
    auto rb = read_args(Payload(*b), "cmd_x", kArgs);
    ASSERT_TRUE(ra.ok() && rb.ok());
    for (size_t i = 0; i < kArgs.size(); ++i) EXPECT_EQ(ra->at(i), rb->at(i)) << i;
    EXPECT_FALSE(ra->opt_text(3).has_value());
}

TEST(TopLevelArguments, OptionalRealAcceptsIntegers) {
    auto p = json::parse(R"({"sessionId":"s","catalogTotal":1,"includeDeleted":true,"progressPct":40})");
    auto r = read_args(Payload(*p), "cmd_x", kArgs);
    ASSERT_TRUE(r.ok()) << r.error_text();
    EXPECT_EQ(r->opt_real(4), 40.0);
}

TEST(TopLevelArguments, BytesPayloadRefusesTheFirstArgument) {
    auto r = read_args(Payload(std::vector<uint8_t>{1, 2}), "cmd_get_session", {{"id", Kind::Text}});
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error_text(),
              "invalid args `id` for command `cmd_get_session`: command cmd_get_session expected a value for key id but "
              "the IPC call used a bytes payload");
    EXPECT_TRUE(read_args(Payload(std::vector<uint8_t>{1}), "cmd_list_sessions", {}).ok());
}

TEST(StringDescription, EscapesLikeTheSentText) {
    EXPECT_EQ(describe_unexpected(json::Value(std::string("a\"b\\c\nd"))), "string \"a\\\"b\\\\c\\nd\"");
    EXPECT_EQ(describe_unexpected(json::Value(std::string("Việt"))), "string \"Việt\"");
}

struct RecordCase {
    const RecordSpec* spec;
    const char* value;
    const char* outcome;  // "ok:<normalised JSON>" or the refusal
};

class RecordArguments : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordArguments, AcceptExactlyTheDocumentedForms) {
    auto v = json::parse(GetParam().value);
    ASSERT_TRUE(v.ok()) << GetParam().value;
    auto r = read_record(*v, *GetParam().spec);
    std::string got = r ? "ok:" + json::to_compact(*r) : r.error_text();
    EXPECT_EQ(got, GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordArguments,
    ::testing::Values(
        RecordCase{&kClone, R"({"name":"A"})", R"(ok:["A",null,null])"},
        RecordCase{&kClone, R"({"description":"d","nameVi":1,"name":"A"})", R"(ok:["A",null,"d"])"},
        RecordCase{&kClone, R"({})", "missing field `name`"},
        RecordCase{&kClone, R"(["A"])", "invalid length 1, expected struct CloneLibraryInput with 3 elements"},
        RecordCase{&kClone, R"(["A",null,null])", R"(ok:["A",null,null])"},
        RecordCase{&kClone, R"(["A",null,null,null])", "invalid length 4, expected fewer elements in array"},
        RecordCase{&kClone, R"("A")", "invalid type: string \"A\", expected struct CloneLibraryInput"},
        RecordCase{&kClone, R"(null)", "invalid type: null, expected struct CloneLibraryInput"},
        // Members are visited in byte order of their keys: "description" before "name".
        RecordCase{&kClone, R"({"name":1,"description":2})", "invalid type: integer `2`, expected a string"},
        RecordCase{&kImport, R"({"sourcePath":"p"})", R"(ok:["p",false])"},
        RecordCase{&kImport, R"({"sourcePath":"p","restoreCompany":null})", "invalid type: null, expected a boolean"},
        RecordCase{&kImport, R"(["p"])", R"(ok:["p",false])"},
        RecordCase{&kCategory, R"({"code":"A","keys":["k"],"nameVi":"x"})", R"(ok:["A",["k"]])"},
        RecordCase{&kCategory, R"({"code":"A"})", "missing field `keys`"},
        RecordCase{&kCategory, R"({"code":"A","keys":"k"})", "invalid type: string \"k\", expected a sequence"},
        RecordCase{&kCategory, R"({"code":"A","keys":[1]})", "invalid type: integer `1`, expected a string"},
        RecordCase{&kExport, R"({"sessionId":"s","evidenceMode":"ALL"})", R"(ok:["s","ALL",null,null,null])"},
        RecordCase{&kExport, R"({"sessionId":"s","evidenceMode":{"NONE":null}})", R"(ok:["s","NONE",null,null,null])"},
        RecordCase{&kExport, R"({"sessionId":"s","evidenceMode":"all"})",
                   "unknown variant `all`, expected one of `NONE`, `ALL`, `FAIL_ONLY`, `SELECTED`"},
        RecordCase{&kExport, R"({"sessionId":"s","evidenceMode":3})", "invalid type: integer `3`, expected string or map"},
        RecordCase{&kExport, R"({"sessionId":"s","evidenceMode":"ALL","reportPdf":[0,255,1]})",
                   R"(ok:["s","ALL",[0,255,1],null,null])"},
        RecordCase{&kExport, R"({"sessionId":"s","evidenceMode":"ALL","reportPdf":[0,256]})",
                   "invalid value: integer `256`, expected u8"},
        RecordCase{&kExport, R"({"sessionId":"s","evidenceMode":"ALL","reportPdf":[1.5]})",
                   "invalid type: floating point `1.5`, expected u8"},
        RecordCase{&kExport, R"({"sessionId":"s","evidenceMode":"ALL","weight":5.5})",
                   "invalid type: floating point `5.5`, expected i64"},
        RecordCase{&kExport, R"({"sessionId":"s","evidenceMode":"ALL","carry":{"pass":true}})", "missing field `comment`"},
        RecordCase{&kExport, R"({"sessionId":"s","evidenceMode":"ALL","carry":[true,false]})",
                   R"(ok:["s","ALL",null,null,[true,false]])"}));

}  // namespace
