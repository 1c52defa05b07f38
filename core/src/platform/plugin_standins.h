#pragma once
// The bodies of the plug-in stand-ins; each answers compact JSON or one error text.
#include <string>

#include "commands/args.h"
#include "platform/plugins.h"

namespace kestrova::platform {

Result<std::string> dialog_open(PluginState& state, const commands::Args& args);
Result<std::string> dialog_save(PluginState& state, const commands::Args& args);
Result<std::string> dialog_message(PluginState& state, const commands::Args& args);
Result<std::string> fs_write_file(PluginState& state, const commands::Args& args);
Result<std::string> path_resolve_directory(PluginState& state, const commands::Args& args);
Result<std::string> path_join(PluginState& state, const commands::Args& args);

}  // namespace kestrova::platform
