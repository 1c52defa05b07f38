#include "platform/base_dirs.h"

#include <gtest/gtest.h>

namespace kestrova::platform {
namespace {

struct DirsCase {
    const char* description;
    DirsSettings settings;
    BaseDir dir;
    const char* expected;  // "" when unset
};

void PrintTo(const DirsCase& c, std::ostream* os) { *os << c.description; }

class BaseDirsTest : public ::testing::TestWithParam<DirsCase> {};

TEST_P(BaseDirsTest, FollowsXdgSettings) {
    const auto& c = GetParam();
    const BaseDirs dirs = base_dirs_from(c.settings);
    const auto& got = dirs.get(c.dir);
    if (std::string(c.expected).empty()) {
        EXPECT_FALSE(got.has_value()) << c.description;
    } else {
        ASSERT_TRUE(got.has_value()) << c.description;
        EXPECT_EQ(got->string(), c.expected) << c.description;
    }
}

DirsSettings home_only() { return DirsSettings{"/h", {}, {}, {}, {}}; }
DirsSettings xdg() { return DirsSettings{"/h", "/cfg", "/data", "/cache", {}}; }
DirsSettings relative_xdg() { return DirsSettings{"/h", "cfg", "data", "", {}}; }
DirsSettings user_dirs(const char* text) { return DirsSettings{"/h", {}, {}, {}, text}; }

INSTANTIATE_TEST_SUITE_P(
    Settings, BaseDirsTest,
    ::testing::Values(
        DirsCase{"config default", home_only(), BaseDir::AppConfig, "/h/.config/vn.kestrova.checker"},
        DirsCase{"data default", home_only(), BaseDir::AppData, "/h/.local/share/vn.kestrova.checker"},
        DirsCase{"local data default", home_only(), BaseDir::AppLocalData, "/h/.local/share/vn.kestrova.checker"},
        DirsCase{"cache default", home_only(), BaseDir::AppCache, "/h/.cache/vn.kestrova.checker"},
        DirsCase{"log default", home_only(), BaseDir::AppLog, "/h/.local/share/vn.kestrova.checker/logs"},
        DirsCase{"config set", xdg(), BaseDir::AppConfig, "/cfg/vn.kestrova.checker"},
        DirsCase{"data set", xdg(), BaseDir::AppData, "/data/vn.kestrova.checker"},
        DirsCase{"cache set", xdg(), BaseDir::AppCache, "/cache/vn.kestrova.checker"},
        DirsCase{"relative config ignored", relative_xdg(), BaseDir::AppConfig, "/h/.config/vn.kestrova.checker"},
        DirsCase{"relative data ignored", relative_xdg(), BaseDir::AppData, "/h/.local/share/vn.kestrova.checker"},
        DirsCase{"empty cache ignored", relative_xdg(), BaseDir::AppCache, "/h/.cache/vn.kestrova.checker"},
        DirsCase{"no home", DirsSettings{}, BaseDir::AppData, ""},
        DirsCase{"no user-dirs file", home_only(), BaseDir::Document, ""},
        DirsCase{"documents below home", user_dirs("XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n"), BaseDir::Document,
                 "/h/Docs"},
        DirsCase{"downloads absolute", user_dirs("XDG_DOWNLOAD_DIR=\"/srv/dl\"\n"), BaseDir::Download, "/srv/dl"},
        DirsCase{"commented out", user_dirs("# XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n"), BaseDir::Document, ""},
        DirsCase{"home itself switches off", user_dirs("XDG_DOCUMENTS_DIR=\"$HOME/\"\n"), BaseDir::Document, ""},
        DirsCase{"relative value ignored", user_dirs("XDG_DOCUMENTS_DIR=\"Docs\"\n"), BaseDir::Document, ""},
        DirsCase{"other key only", user_dirs("XDG_DOCUMENTS_DIRX=\"$HOME/Docs\"\n"), BaseDir::Document, ""}));

TEST(BaseDirNamesTest, KnowsTheVariablesByName) {
    EXPECT_EQ(base_dir_named("AppLocalData"), BaseDir::AppLocalData);
    EXPECT_EQ(base_dir_named("Document"), BaseDir::Document);
    EXPECT_FALSE(base_dir_named("appdata").has_value());
    EXPECT_FALSE(base_dir_named("Temp").has_value());
}

}  // namespace
}  // namespace kestrova::platform
