#include <gtest/gtest.h>

#include "commands/command_table.h"
#include "json/reader.h"
#include "test_support.h"

using namespace kestrova;
using namespace kestrova::commands;

namespace {

class ProfileCommands : public ::testing::Test {
protected:
    kestrova::testing::TestServices env;
    CommandTable table = make_command_table();

    Reply call(std::string_view name, const char* payload = "{}") {
        auto v = json::parse(payload);
        EXPECT_TRUE(v.ok()) << payload;
        auto r = invoke_handler(table, env.services, name, Payload(*v));
        EXPECT_TRUE(r.has_value()) << name;
        return r.value_or(Reply{false, "not handled"});
    }
};

TEST_F(ProfileCommands, NewDatabaseHasNoCompany) {
    auto r = call("cmd_get_company");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.body, "null");
}

TEST_F(ProfileCommands, SavedCompanyComesBackByteForByte) {
    const char* full =
        R"({"id":"c1","name":"Công ty \"An Phát\"","tax_code":"0101234567","industry":"Sản xuất","address":"Hà Nội",)"
        R"("contact_person":"Lan","contact_phone":"0901","email":"a@b.vn","employee_count":"50","site_count":"2",)"
        R"("zel_manager":"Minh","industry_pack":"GENERAL"})";
    auto saved = call("cmd_save_company", (std::string(R"({"company":)") + full + "}").c_str());
    ASSERT_TRUE(saved.ok) << saved.body;
    EXPECT_EQ(saved.body, full);
    EXPECT_EQ(call("cmd_get_company").body, full);
}

TEST_F(ProfileCommands, ArrayFormOptionalNullsEmptyTextsAndExtraKeys) {
    auto saved = call("cmd_save_company",
                      R"({"company":["c2","B","",null,null,null,null,null,null,null,null,null]})");
    ASSERT_TRUE(saved.ok) << saved.body;
    const char* expected =
        R"({"id":"c2","name":"B","tax_code":"","industry":null,"address":null,"contact_person":null,)"
        R"("contact_phone":null,"email":null,"employee_count":null,"site_count":null,"zel_manager":null,"industry_pack":null})";
    EXPECT_EQ(saved.body, expected);

    // Saving again replaces the profile; camelCase keys name no field.
    auto again = call("cmd_save_company", R"({"company":{"id":"c3","name":"C","taxCode":"x","created_at":"t"}})");
    ASSERT_TRUE(again.ok);
    auto loaded = json::parse(call("cmd_get_company").body);
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded->find("id")->as_string(), "c3");
    EXPECT_TRUE(loaded->find("tax_code")->is_null());
}

TEST_F(ProfileCommands, RefusalsNameTheArgumentAndReason) {
    struct Case {
        const char* payload;
        const char* refusal;
    } cases[] = {
        {R"({})", "invalid args `company` for command `cmd_save_company`: command cmd_save_company missing required key company"},
        {R"({"company":{"name":"A"}})", "invalid args `company` for command `cmd_save_company`: missing field `id`"},
        {R"({"company":{"id":"A","name":"B","employee_count":50}})",
         "invalid args `company` for command `cmd_save_company`: invalid type: integer `50`, expected a string"},
        {R"({"company":["a","b","c","d","e","f","g","h","i","j","k"]})",
         "invalid args `company` for command `cmd_save_company`: invalid length 11, expected struct Company with 12 elements"},
        {R"({"company":"x"})", "invalid args `company` for command `cmd_save_company`: invalid type: string \"x\", expected struct Company"},
    };
    for (const auto& c : cases) {
        auto r = call("cmd_save_company", c.payload);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.body, c.refusal);
    }
    EXPECT_EQ(call("cmd_get_company").body, "null");
}

TEST_F(ProfileCommands, DisclaimerStatusBeforeAndAfterAcceptance) {
    EXPECT_EQ(call("cmd_get_disclaimer_status").body,
              R"({"required_version":"1.0","accepted":false,"accepted_version":null,"accepted_at":null,"needs_acceptance":true})");
    env.services.now = [] { return kestrova::testing::fixed_instant(500'000'000); };
    const char* accepted =
        R"({"required_version":"1.0","accepted":true,"accepted_version":"1.0","accepted_at":"2026-07-01T08:15:30.500+00:00","needs_acceptance":false})";
    EXPECT_EQ(call("cmd_accept_disclaimer").body, accepted);
    EXPECT_EQ(call("cmd_get_disclaimer_status").body, accepted);

    env.services.now = [] { return kestrova::testing::fixed_instant(2'000'000'000); };
    auto later = json::parse(call("cmd_accept_disclaimer").body);
    ASSERT_TRUE(later.ok());
    EXPECT_EQ(later->find("accepted_at")->as_string(), "2026-07-01T08:15:32+00:00");
}

}  // namespace
