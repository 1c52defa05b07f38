#include <gtest/gtest.h>

#include "commands/command_table.h"
#include "json/reader.h"
#include "test_support.h"

using namespace kestrova;
using namespace kestrova::commands;

namespace {

class Dispatcher : public ::testing::Test {
protected:
    kestrova::testing::TestServices env;
    CommandTable table = make_command_table();

    std::optional<Reply> call(std::string_view name, const char* payload = "{}") {
        auto v = json::parse(payload);
        EXPECT_TRUE(v.ok()) << payload;
        return invoke_handler(table, env.services, name, Payload(*v));
    }
};

TEST_F(Dispatcher, MatchesNamesExactly) {
    for (const char* near_miss : {"CMD_GET_APP_DATA_PATH", "cmd_get_app_data_path ", "get_app_data_path", "cmd_get_app", ""}) {
        EXPECT_FALSE(call(near_miss).has_value()) << near_miss;
    }
    EXPECT_EQ(not_found_text("cmd_Get_company"), "Command cmd_Get_company not found");
    auto r = call("cmd_get_app_data_path");
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->ok);
}

TEST_F(Dispatcher, AppDataPathAnswersWithoutCreatingTheFolder) {
    auto r = call("cmd_get_app_data_path");
    ASSERT_TRUE(r && r->ok);
    auto text = json::parse(r->body);
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(text->as_string(), env.data_dir().string());
    EXPECT_FALSE(std::filesystem::exists(env.data_dir()));
}

TEST_F(Dispatcher, ArgumentRefusalOpensNoDatabase) {
    auto r = call("cmd_save_company", R"({"company":{"id":"c1"}})");
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->body, "invalid args `company` for command `cmd_save_company`: missing field `name`");
    EXPECT_FALSE(std::filesystem::exists(env.data_dir()));
}

TEST_F(Dispatcher, StoreFailureIsAnsweredUnchanged) {
    kestrova::testing::write_file(env.data_dir() / "data.db", "this is a text file, not a database\n");
    auto r = call("cmd_get_company");
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->body, "file is not a database");
    EXPECT_EQ(kestrova::testing::read_file(env.data_dir() / "data.db"), "this is a text file, not a database\n");
}

TEST(CommandTableShape, NamesAreUniqueAndPrefixed) {
    auto table = make_command_table();
    const auto& entries = table.entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name.rfind("cmd_", 0), 0u) << entries[i].name;
        if (i > 0) EXPECT_LT(entries[i - 1].name, entries[i].name);
        EXPECT_EQ(table.find(entries[i].name), &entries[i]);
    }
}

}  // namespace
