#include <gtest/gtest.h>

#include "library/library_fixture.h"

using namespace kestrova;
using json::Value;
using kestrova::testing::field;
using kestrova::testing::test_catalog;

namespace {

class LibraryCommands : public kestrova::testing::LibraryFixture {};

TEST_F(LibraryCommands, ArgumentRefusalsNameKeyCommandAndReason) {
    struct Case {
        const char* command;
        const char* payload;
        const char* refusal;
    } cases[] = {
        {"cmd_ensure_official_library", "{}",
         "invalid args `catalogJson` for command `cmd_ensure_official_library`: command cmd_ensure_official_library "
         "missing required key catalogJson"},
        {"cmd_ensure_framework_library", R"({"frameworkId":5,"catalogJson":null})",
         "invalid args `frameworkId` for command `cmd_ensure_framework_library`: invalid type: integer `5`, expected a "
         "string"},
        {"cmd_ensure_framework_library", R"({"frameworkId":"VN_LAW","catalogJson":null})",
         "invalid args `catalogJson` for command `cmd_ensure_framework_library`: invalid type: null, expected a "
         "string"},
        {"cmd_list_library_requirements", R"({"libraryId":"x"})",
         "invalid args `includeDeleted` for command `cmd_list_library_requirements`: command "
         "cmd_list_library_requirements missing required key includeDeleted"},
        {"cmd_list_library_requirements", R"({"libraryId":"x","includeDeleted":1})",
         "invalid args `includeDeleted` for command `cmd_list_library_requirements`: invalid type: integer `1`, "
         "expected a boolean"},
        {"cmd_list_regulations", R"({"query":["a"]})",
         "invalid args `query` for command `cmd_list_regulations`: invalid type: sequence, expected a string"},
        {"cmd_clone_official_library", R"({"input":{"site_label":"x"}})",
         "invalid args `input` for command `cmd_clone_official_library`: missing field `name`"},
        {"cmd_clone_official_library", R"({"input":["A"]})",
         "invalid args `input` for command `cmd_clone_official_library`: invalid length 1, expected struct "
         "CloneLibraryInput with 3 elements"},
        {"cmd_clone_official_library", R"({"input":"A"})",
         "invalid args `input` for command `cmd_clone_official_library`: invalid type: string \"A\", expected struct "
         "CloneLibraryInput"},
        {"cmd_update_requirement", R"({"input":{"id":"r","weight":5.5}})",
         "invalid args `input` for command `cmd_update_requirement`: invalid type: floating point `5.5`, expected i64"},
        {"cmd_update_requirement", R"({"input":{"id":"r","is_deleted":"true"}})",
         "invalid args `input` for command `cmd_update_requirement`: invalid type: string \"true\", expected a "
         "boolean"},
        {"cmd_add_custom_requirement", R"({"input":{"library_id":"l","title_vi":"t"}})",
         "invalid args `input` for command `cmd_add_custom_requirement`: missing field `module_code`"},
        {"cmd_add_library_module", R"({"input":["l","c","n",null,null]})",
         "invalid args `input` for command `cmd_add_library_module`: invalid length 5, expected fewer elements in "
         "array"},
        {"cmd_reorder_requirements", R"({"input":{"library_id":"l","requirement_ids":"r1"}})",
         "invalid args `input` for command `cmd_reorder_requirements`: invalid type: string \"r1\", expected a "
         "sequence"},
        {"cmd_reorder_requirements", R"({"input":{"library_id":"l","requirement_ids":["r1",2]}})",
         "invalid args `input` for command `cmd_reorder_requirements`: invalid type: integer `2`, expected a string"},
        {"cmd_update_library_meta", R"({"input":null})",
         "invalid args `input` for command `cmd_update_library_meta`: invalid type: null, expected struct "
         "UpdateLibraryMetaInput"},
        {"cmd_set_active_library", R"({"library_id":"x"})",
         "invalid args `libraryId` for command `cmd_set_active_library`: command cmd_set_active_library missing "
         "required key libraryId"},
    };
    for (const auto& c : cases) {
        auto r = call_text(c.command, c.payload);
        EXPECT_FALSE(r.ok) << c.command;
        EXPECT_EQ(r.body, c.refusal);
    }
}

TEST_F(LibraryCommands, ReadsAnswerNullOrEmptyForUnknownIds) {
    struct Case {
        const char* command;
        const char* payload;
        const char* reply;
    } cases[] = {
        {"cmd_get_library", R"({"id":"nope"})", "null"},
        {"cmd_list_library_modules", R"({"libraryId":"nope"})", "[]"},
        {"cmd_list_library_requirements", R"({"libraryId":"nope","includeDeleted":true})", "[]"},
        {"cmd_list_libraries", "{}", "[]"},
        {"cmd_get_active_library_id", "{}", "null"},
        {"cmd_get_library_for_framework", R"({"frameworkId":"LABOR_ETHIC","extra":1})", "null"},
        {"cmd_list_regulations", "{}", "[]"},
        {"cmd_regulation_count", "{}", "0"},
    };
    for (const auto& c : cases) {
        auto r = call_text(c.command, c.payload);
        EXPECT_TRUE(r.ok) << c.command << ": " << r.body;
        EXPECT_EQ(r.body, c.reply) << c.command;
    }
    EXPECT_EQ(call_text("cmd_set_active_library", R"({"libraryId":"nope"})").body, "Không tìm thấy thư viện.");
}

TEST_F(LibraryCommands, ListsCompanyLibrariesFirstAndActivatesAny) {
    std::vector<std::string> official;
    for (const char* f : {"LABOR_ETHIC", "ZEL_VN_AUDIT"}) {
        env.services.now = [n = official.size()] {
            return kestrova::testing::fixed_instant(static_cast<long long>(n) * 1'000'000'000LL);
        };
        official.push_back(field(ok("cmd_ensure_framework_library",
                                    args({{"frameworkId", f}, {"catalogJson", test_catalog(f, {{"K::1"}, {"K::2"}})}})),
                                 "id"));
    }
    env.services.now = [] { return kestrova::testing::fixed_instant(5'000'000'000LL); };
    official.push_back(field(
        ok("cmd_ensure_official_library", args({{"catalogJson", test_catalog(std::nullopt, {{"K::1"}})}})), "id"));
    std::vector<std::string> company;
    for (long long second : {7, 6}) {
        env.services.now = [second] { return kestrova::testing::fixed_instant(second * 1'000'000'000LL); };
        company.push_back(field(ok_text("cmd_clone_official_library", R"({"input":{"name":"Bản sao"}})"), "id"));
    }
    ASSERT_TRUE(conn->exec_script("UPDATE requirements SET is_deleted = 1 WHERE stable_key = 'K::2'").ok());

    std::vector<std::string> listed;
    Value list = ok("cmd_list_libraries");
    for (const auto& l : list.as_array())
        listed.push_back(field(l, "lib_type") + "|" + field(l, "created_at") + "|" +
                         std::to_string(l.find("requirement_count")->as_int()));
    EXPECT_EQ(listed,
              (std::vector<std::string>{"COMPANY|2026-07-01T08:15:36+00:00|1", "COMPANY|2026-07-01T08:15:37+00:00|1",
                                        "OFFICIAL|2026-07-01T08:15:30+00:00|1", "OFFICIAL|2026-07-01T08:15:31+00:00|1",
                                        "OFFICIAL|2026-07-01T08:15:35+00:00|1"}));

    for (const std::string& id : {official[0], company[1]}) {
        EXPECT_EQ(call("cmd_set_active_library", args({{"libraryId", id}})).body, "null");
        EXPECT_EQ(call("cmd_get_active_library_id").body, "\"" + id + "\"");
    }
}

}  // namespace
