#pragma once
// A private home folder with XDG folders and user folders for the shell's tests.
#include <filesystem>
#include <string>

#include "platform/base_dirs.h"
#include "test_support.h"

namespace kestrova::testing {

struct HomeFixture {
    TempDir root;
    std::filesystem::path home = root.path() / "home";
    std::filesystem::path outside = root.path() / "outside";
    platform::BaseDirs dirs;

    HomeFixture() {
        std::filesystem::create_directories(home / "Documents");
        std::filesystem::create_directories(home / "Downloads");
        std::filesystem::create_directories(outside);
        platform::DirsSettings s;
        s.home = home.string();
        s.user_dirs = "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n";
        dirs = platform::base_dirs_from(s);
    }

    // Replaces every "~" by the home folder and every "@" by the outside folder.
    std::string expand(const std::string& text) const {
        std::string out;
        for (char c : text) {
            if (c == '~') out += home.string();
            else if (c == '@') out += outside.string();
            else out += c;
        }
        return out;
    }
};

}  // namespace kestrova::testing
