// Names and folders of screen captures, the tour switch, and the system's description.
#include <gtest/gtest.h>

#include "feedback/feedback_fixture.h"
#include "feedback/machine_id.h"
#include "feedback/os_version.h"
#include "feedback/screenshot_files.h"

namespace kestrova::testing {
namespace {

namespace fs = std::filesystem;

TEST(ScreenshotFiles, SlugsKeepOnlyAsciiLettersDigitsAndUnderscore) {
    struct Case {
        const char* slug;
        const char* cleaned;
    } cases[] = {
        {"Trang chủ / Tổng quan", "Trang-ch----T-ng-quan"},
        {"home_page-2", "home_page-2"},
        {"", ""},
        {"../..\\etc", "------etc"},
        {"a.b:c", "a-b-c"},
    };
    for (const auto& c : cases) EXPECT_EQ(feedback::clean_slug(c.slug), c.cleaned) << c.slug;
}

TEST(ScreenshotFiles, MarketingFolderIsTheVariableElseTheDataFolders) {
    TestServices env;
    struct Case {
        std::optional<std::string> variable;
        const char* slug;
        fs::path path;
    } cases[] = {
        {std::nullopt, "home", env.data_dir() / "marketing-screenshots" / "home.png"},
        {"/srv/shots", "a b", "/srv/shots/a-b.png"},
        {"rel", "x", "rel/x.png"},
        {"", "", ".png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(feedback::marketing_screenshot_path(env.services, c.variable, c.slug), c.path) << c.slug;
}

TEST(ScreenshotFiles, TourIsOnWithTheExactSwitchOrTheVariable) {
    using Args = std::vector<std::string>;
    struct Case {
        Args arguments;
        std::optional<std::string> variable;
        bool on;
    } cases[] = {
        {Args{"/usr/bin/kestrova", "--screenshot-tour"}, std::nullopt, true},
        {Args{"--screenshot-tour"}, std::nullopt, true},
        {Args{"/usr/bin/kestrova", "--Screenshot-Tour", "--screenshot-tour=1"}, std::nullopt, false},
        {Args{"/usr/bin/kestrova"}, "", true},
        {Args{"/usr/bin/kestrova"}, "/srv", true},
        {Args{}, std::nullopt, false},
    };
    for (const auto& c : cases) EXPECT_EQ(feedback::screenshot_tour_on(c.arguments, c.variable), c.on);
}

TEST(OsVersion, PrettyNameAndKernelRelease) {
    struct Case {
        std::optional<std::string_view> os_release;
        const char* name;
        const char* release;
        const char* text;
    } cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n", "Linux",
         "6.1.0-21-amd64", "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-21-amd64"},
        {"PRETTY_NAME='Alpine v3.19'", "Linux", "6.6.1", "Alpine v3.19, Linux 6.6.1"},
        {"PRETTY_NAME=Arch", "", "", "Arch"},
        {"ID=x\n", "Linux", "6.1", "Linux 6.1"},
        {std::nullopt, "Linux", "", "Linux"},
    };
    for (const auto& c : cases) EXPECT_EQ(feedback::os_version_from(c.os_release, c.name, c.release), c.text);
}

class ScreenshotCommands : public FeedbackFixture {};

TEST_F(ScreenshotCommands, CapturesGoToNewFilesOfTheFeedbackFolder) {
    EXPECT_EQ(ok("cmd_capture_screenshot"), quoted((env.data_dir() / "feedback" / "screenshot-id-1.png").string()));
    EXPECT_EQ(ok("cmd_capture_screenshot"), quoted((env.data_dir() / "feedback" / "screenshot-id-2.png").string()));
    ASSERT_EQ(captures.size(), 2u);
    EXPECT_NE(captures[0], captures[1]);
    EXPECT_EQ(refused("cmd_capture_marketing_screenshot", "{}"),
              "invalid args `slug` for command `cmd_capture_marketing_screenshot`: command "
              "cmd_capture_marketing_screenshot missing required key slug");
    env.services.capture_screen_png = [](const fs::path&) -> Result<std::string> {
        return error("Không tìm thấy màn hình.");
    };
    EXPECT_EQ(refused("cmd_capture_screenshot", "{}"), "Không tìm thấy màn hình.");
}

TEST_F(ScreenshotCommands, DiagnosticInfoKeepsOneMachineId) {
    const std::string expected =
        R"({"app_version":"2.9.2","machine_id":"id-1","os_version":)" + os_version() + "}";
    EXPECT_EQ(ok("cmd_collect_diagnostic_info"), expected);
    EXPECT_EQ(ok("cmd_collect_diagnostic_info"), expected);
    EXPECT_EQ(feedback::machine_id(env.services), "id-1");
    EXPECT_EQ(ok("cmd_is_screenshot_tour"), feedback::marketing_variable() ? "true" : "false");
}

}  // namespace
}  // namespace kestrova::testing
