#include "platform/acl.h"

#include <algorithm>
#include <initializer_list>

namespace kestrova::platform {
namespace {

constexpr std::string_view kMainWindow = "main";

struct PluginGrant {
    std::string_view plugin;
    std::initializer_list<std::string_view> commands;
};

// The default sets of the plug-ins, fs read-all and write-all.
const std::initializer_list<PluginGrant> kGrants = {
    {"app",
     {"bundle_type", "identifier", "name", "register_listener", "remove_listener", "supports_multiple_windows",
      "version", "shell_version"}},
    {"dialog", {"message", "open", "save"}},
    {"event", {"emit", "emit_to", "listen", "unlisten"}},
    {"fs",
     {"copy_file", "create", "exists", "fstat", "ftruncate", "lstat", "mkdir", "open", "read", "read_dir",
      "read_file", "read_text_file", "read_text_file_lines", "read_text_file_lines_next", "remove", "rename", "seek",
      "stat", "truncate", "unwatch", "watch", "write", "write_file", "write_text_file"}},
    {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
    {"menu",
     {"append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new", "popup", "prepend",
      "remove", "remove_at", "set_accelerator", "set_as_app_menu", "set_as_help_menu_for_nsapp",
      "set_as_window_menu", "set_as_windows_menu_for_nsapp", "set_checked", "set_enabled", "set_icon", "set_text",
      "text"}},
    {"path", {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"}},
    {"resources", {"close"}},
    {"tray",
     {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_icon_with_as_template", "set_menu",
      "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"}},
    {"webview", {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
    {"window",
     {"activity_name", "available_monitors", "current_monitor", "cursor_position", "get_all_windows",
      "inner_position", "inner_size", "internal_toggle_maximize", "is_always_on_top", "is_closable", "is_decorated",
      "is_enabled", "is_focused", "is_fullscreen", "is_maximizable", "is_maximized", "is_minimizable",
      "is_minimized", "is_resizable", "is_visible", "monitor_from_point", "outer_position", "outer_size",
      "primary_monitor", "scale_factor", "scene_identifier", "theme", "title"}},
};

}  // namespace

AllowedCommands::AllowedCommands(std::vector<AllowedCommand> entries) : entries_(std::move(entries)) {
    std::sort(entries_.begin(), entries_.end(),
              [](const auto& a, const auto& b) { return a.full_name < b.full_name; });
}

const AllowedCommand* AllowedCommands::find(std::string_view full_name) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), full_name,
                               [](const AllowedCommand& e, std::string_view n) { return e.full_name < n; });
    return it != entries_.end() && it->full_name == full_name ? &*it : nullptr;
}

AllowedCommands main_window_grants() {
    std::vector<AllowedCommand> entries;
    for (const auto& grant : kGrants)
        for (auto command : grant.commands)
            entries.push_back({"plugin:" + std::string(grant.plugin) + "|" + std::string(command),
                               std::string(kMainWindow)});
    return AllowedCommands(std::move(entries));
}

Status check_plugin_call(const AllowedCommands& acl, std::string_view full_name, const Caller& caller) {
    const AllowedCommand* entry = acl.find(full_name);
    if (entry != nullptr && caller.own_page && entry->window_label == caller.window_label) return {};
    return error("Command " + std::string(full_name) + " not allowed by ACL");
}

}  // namespace kestrova::platform
