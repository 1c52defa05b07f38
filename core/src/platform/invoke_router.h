#pragma once
// Where one call of the page goes: "plugin:…" to the plug-in stand-ins, every
// other name to the command dispatcher, which may refuse it as not found.
#include <string_view>

#include "commands/dispatcher.h"
#include "platform/plugins.h"

namespace kestrova::platform {

struct Shell {
    const commands::CommandTable& commands;
    const Services& services;
    const AllowedCommands& acl;
    PluginState& plugins;
};

commands::Reply route_call(Shell& shell, std::string_view name, const json::Value& args, const Caller& caller);

// A reply as the JSON text the page parses: {"ok":true,"value":…} or {"ok":false,"error":"…"}.
std::string reply_envelope(const commands::Reply& reply);

}  // namespace kestrova::platform
