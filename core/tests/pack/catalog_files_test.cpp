#include <gtest/gtest.h>

#include "library/library_fixture.h"

using namespace kestrova;

namespace {

class PackStoredFiles : public kestrova::testing::LibraryFixture {
protected:
    std::filesystem::path stored(const std::string& name) { return env.data_dir() / "catalog" / name; }
};

// Both commands serve their file as it is stored, or null when there is none.
TEST_F(PackStoredFiles, AreServedAsTextOrNull) {
    const std::vector<std::pair<std::string, std::string>> commands{{"cmd_load_report_catalog", "report-catalog.json"},
                                                                    {"cmd_load_laws_index", "laws-index.json"}};
    for (const auto& [command, name] : commands) {
        SCOPED_TRACE(command);
        std::filesystem::remove_all(stored(name));
        EXPECT_EQ(call(command).body, "null");
        kestrova::testing::write_file(stored(name), "{ \"văn bản\": \"x\\n\" }");
        EXPECT_EQ(call(command).body, R"("{ \"văn bản\": \"x\\n\" }")");
        kestrova::testing::write_file(stored(name), "\xff\xfe");
        EXPECT_EQ(call(command).body, "stream did not contain valid UTF-8");
        std::filesystem::remove(stored(name));
        std::filesystem::create_directories(stored(name));
        EXPECT_EQ(call(command).body, "Is a directory");
    }
}

// Neither command needs the database.
TEST_F(PackStoredFiles, AreServedWhenTheDatabaseCannotBeOpened) {
    kestrova::testing::write_file(stored("laws-index.json"), "[]");
    std::filesystem::remove(env.data_dir() / "data.db");
    std::filesystem::create_directories(env.data_dir() / "data.db");
    EXPECT_EQ(call("cmd_load_laws_index").body, "\"[]\"");
    EXPECT_FALSE(call("cmd_list_pending_changelog").ok);
}

}  // namespace
