#pragma once
// The fixed configuration the shell runs with: the one window, its grants and
// the logo its icon is drawn from. Built once, read-only afterwards.
#include <optional>
#include <string>
#include <string_view>

#include "platform/acl.h"
#include "platform/fs_scope.h"

namespace kestrova::platform {

struct WindowConfig {
    std::string_view label = "main";
    std::string_view title = "Kestrova";
    std::string_view url = "index.html";
    int width = 1280;
    int height = 820;
    int min_width = 1024;
    int min_height = 700;
};

struct AppContext {
    WindowConfig window;
    AllowedCommands acl;
    FsScope scope;
    // The embedded logo (PNG) for the default window icon; none when the table lacks it.
    std::optional<std::string> icon_png;
};

AppContext build_app_context();

}  // namespace kestrova::platform
