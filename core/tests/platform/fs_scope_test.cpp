#include "platform/fs_scope.h"

#include <gtest/gtest.h>

#include "platform/normalise_path.h"
#include "platform_fixture.h"

namespace kestrova::platform {
namespace {

namespace fs = std::filesystem;

// "~" is the fixture's home folder, "@" a folder outside every scope.
struct ScopeCase {
    const char* path;
    bool allowed;
};

void PrintTo(const ScopeCase& c, std::ostream* os) { *os << c.path; }

class FsScopeTest : public ::testing::TestWithParam<ScopeCase> {
protected:
    void SetUp() override {
        const fs::path local = home.home / ".local/share/vn.kestrova.checker";
        fs::create_directories(local / "evidence");
        // Links inside the scope that lead out, and outside ones that lead in.
        fs::create_directory_symlink(home.outside, local / "out-link");
        fs::create_symlink(home.outside / "missing.pdf", home.home / "Documents" / "dangling.pdf");
        fs::create_directory_symlink(local, home.outside / "in-link");
        fs::create_directory_symlink(home.home / "Documents", home.outside / "docs-link");
    }
    testing::HomeFixture home;
};

TEST_P(FsScopeTest, MatchesNormalisedPaths) {
    const auto& c = GetParam();
    const std::string path = home.expand(c.path);
    auto result = scoped_path(main_window_scope(), home.dirs, path);
    EXPECT_EQ(result.ok(), c.allowed) << path;
    if (!c.allowed) {
        EXPECT_EQ(result.error_text(), "forbidden path: " + path);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FsScopeTest,
    ::testing::Values(
        // Below the application's folders at any depth.
        ScopeCase{"~/.local/share/vn.kestrova.checker", true},
        ScopeCase{"~/.local/share/vn.kestrova.checker/a/b/c/report.pdf", true},
        ScopeCase{"~/.local/share/vn.kestrova.checker/logs/run.log", true},
        ScopeCase{"~/.config/vn.kestrova.checker/x.json", true},
        ScopeCase{"~/.cache/vn.kestrova.checker/tmp/image.png", true},
        // The user folders and what lies directly inside, not deeper.
        ScopeCase{"~/Documents", true},
        ScopeCase{"~/Documents/report.pdf", true},
        ScopeCase{"~/Documents/sub/report.pdf", false},
        ScopeCase{"~/Downloads/report.pdf", true},
        ScopeCase{"~/Downloads/a/report.pdf", false},
        ScopeCase{"~/report.pdf", false},
        // "." and ".." are resolved before matching.
        ScopeCase{"~/Documents/./report.pdf", true},
        ScopeCase{"~/Documents/sub/../report.pdf", true},
        ScopeCase{"~/.local/share/vn.kestrova.checker/../escape.txt", false},
        ScopeCase{"~/Documents/../.bashrc", false},
        // Links are followed: out of the scope is refused, into it accepted.
        ScopeCase{"~/.local/share/vn.kestrova.checker/out-link/file.txt", false},
        ScopeCase{"~/Documents/dangling.pdf", false},
        ScopeCase{"@/in-link/evidence/file.txt", true},
        ScopeCase{"@/docs-link/report.pdf", true},
        // Case-sensitive, "/" the only separator, whole names only.
        ScopeCase{"~/documents/report.pdf", false},
        ScopeCase{"~/.local/share/VN.KESTROVA.CHECKER/x", false},
        ScopeCase{"~/.local/share/vn.kestrova.checker-evil/x", false},
        ScopeCase{"~/.config\\vn.kestrova.checker\\x.json", false},
        // Only absolute paths.
        ScopeCase{"Documents/report.pdf", false},
        ScopeCase{"", false},
        ScopeCase{"@/report.pdf", false},
        ScopeCase{"/tmp/report.pdf", false}));

TEST(FsScopeFoldersTest, UnsetUserFoldersAllowNothing) {
    testing::HomeFixture home;
    DirsSettings s;
    s.home = home.home.string();
    const BaseDirs dirs = base_dirs_from(s);
    EXPECT_FALSE(scoped_path(main_window_scope(), dirs, (home.home / "Documents/report.pdf").string()).ok());
    EXPECT_TRUE(scoped_path(main_window_scope(), dirs, (home.home / ".cache/vn.kestrova.checker/a").string()).ok());
}

TEST(NormalisePathTest, FollowsLinksAndRefusesLoops) {
    testing::TempDir root;
    const fs::path r = root.path();
    fs::create_directories(r / "real/inner");
    fs::create_directory_symlink(r / "real/inner", r / "link");
    fs::create_symlink("loop-b", r / "loop-a");
    fs::create_symlink("loop-a", r / "loop-b");

    // ".." after a link goes to the parent of the link's target, as the kernel does.
    EXPECT_EQ(*normalise_path((r / "link/../x").string()), r / "real/x");
    // ".." across a missing folder may bring a link back into play.
    EXPECT_EQ(*normalise_path((r / "missing/../link/f").string()), r / "real/inner/f");
    EXPECT_EQ(*normalise_path((r / "real//inner/./new/").string()), r / "real/inner/new");
    EXPECT_FALSE(normalise_path((r / "loop-a/f").string()).ok());
}

}  // namespace
}  // namespace kestrova::platform
