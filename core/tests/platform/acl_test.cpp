#include "platform/acl.h"

#include <gtest/gtest.h>

#include <set>

namespace kestrova::platform {
namespace {

struct AclCase {
    const char* command;
    const char* window;
    bool own_page;
    bool allowed;
};

void PrintTo(const AclCase& c, std::ostream* os) {
    *os << c.command << " from " << c.window << (c.own_page ? "" : " (foreign page)");
}

class AclTest : public ::testing::TestWithParam<AclCase> {};

TEST_P(AclTest, GrantsOnlyTheTable) {
    const auto& c = GetParam();
    auto result = check_plugin_call(main_window_grants(), c.command, Caller{c.window, c.own_page});
    EXPECT_EQ(result.ok(), c.allowed);
    if (!c.allowed) {
        EXPECT_EQ(result.error_text(), "Command " + std::string(c.command) + " not allowed by ACL");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, AclTest,
    ::testing::Values(AclCase{"plugin:fs|write_file", "main", true, true},
                      AclCase{"plugin:fs|stat", "main", true, true},
                      AclCase{"plugin:fs|size", "main", true, false},
                      AclCase{"plugin:window|close", "main", true, false},
                      AclCase{"plugin:window|set_size", "main", true, false},
                      AclCase{"plugin:window|internal_toggle_maximize", "main", true, true},
                      AclCase{"plugin:webview|set_webview_zoom", "main", true, false},
                      AclCase{"plugin:dialog|message", "main", true, true},
                      AclCase{"plugin:path|resolve_directory", "main", true, true},
                      AclCase{"plugin:app|shell_version", "main", true, true},
                      // Granted although no tray runs.
                      AclCase{"plugin:tray|set_title", "main", true, true},
                      AclCase{"plugin:shell|open", "main", true, false},
                      AclCase{"plugin:FS|write_file", "main", true, false},
                      AclCase{"plugin:fs|write_file ", "main", true, false},
                      AclCase{"plugin:fs|write_file", "other", true, false},
                      AclCase{"plugin:fs|write_file", "main", false, false}));

TEST(AclTableTest, HoldsEachGrantedCommandOnceForTheMainWindow) {
    const auto grants = main_window_grants();
    std::set<std::string> names;
    for (const auto& entry : grants.entries()) {
        EXPECT_EQ(entry.window_label, "main");
        EXPECT_TRUE(names.insert(entry.full_name).second) << entry.full_name;
    }
    EXPECT_EQ(names.size(), 119u);
}

}  // namespace
}  // namespace kestrova::platform
