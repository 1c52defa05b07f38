#pragma once
// Which plug-in commands the page may call: one fixed table of full names
// ("plugin:fs|write_file"), each granted to the window "main" and the
// application's own pages only.
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace kestrova::platform {

struct AllowedCommand {
    std::string full_name;
    std::string window_label;
};

// Sorted by full name.
class AllowedCommands {
public:
    explicit AllowedCommands(std::vector<AllowedCommand> entries);
    const AllowedCommand* find(std::string_view full_name) const;
    const std::vector<AllowedCommand>& entries() const { return entries_; }

private:
    std::vector<AllowedCommand> entries_;
};

// Who makes a call: the label of its window and whether its page is one of the
// application's own.
struct Caller {
    std::string_view window_label;
    bool own_page;
};

// The grants of the main window.
AllowedCommands main_window_grants();

// "Command plugin:window|close not allowed by ACL" unless granted to the caller.
Status check_plugin_call(const AllowedCommands& acl, std::string_view full_name, const Caller& caller);

}  // namespace kestrova::platform
