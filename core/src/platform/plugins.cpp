#include "platform/plugins.h"

#include <algorithm>
#include <vector>

#include "platform/plugin_standins.h"

namespace kestrova::platform {
namespace {

using commands::FieldSpec;
using commands::Kind;
using commands::Presence;
using commands::RecordSpec;

using StandIn = Result<std::string> (*)(PluginState&, const commands::Args&);

struct PluginCommand {
    std::string_view full_name;
    std::vector<FieldSpec> args;
    StandIn body;
};

const RecordSpec kFilter{"DialogFilter", {{"name", Kind::Text}, {"extensions", Kind::TextList}}};

const std::vector<PluginCommand>& stand_ins() {
    static const std::vector<PluginCommand> table = {
        {"plugin:dialog|message",
         {{"message", Kind::Text},
          {"title", Kind::Text, Presence::Optional},
          {"kind", Kind::Text, Presence::Optional},
          {"buttons", Kind::Text, Presence::Optional}},
         dialog_message},
        {"plugin:dialog|open",
         {{"title", Kind::Text, Presence::Optional},
          {"defaultPath", Kind::Text, Presence::Optional},
          {"multiple", Kind::Bool, Presence::Optional},
          {"directory", Kind::Bool, Presence::Optional},
          {"filters", Kind::RecordList, Presence::Optional, &kFilter}},
         dialog_open},
        {"plugin:dialog|save",
         {{"title", Kind::Text, Presence::Optional},
          {"defaultPath", Kind::Text, Presence::Optional},
          {"filters", Kind::RecordList, Presence::Optional, &kFilter}},
         dialog_save},
        {"plugin:fs|write_file", {{"path", Kind::Text}, {"data", Kind::Bytes}}, fs_write_file},
        {"plugin:path|join", {{"paths", Kind::TextList}}, path_join},
        {"plugin:path|resolve_directory", {{"directory", Kind::Text}}, path_resolve_directory},
    };
    return table;
}

}  // namespace

commands::Reply call_plugin(const AllowedCommands& acl, PluginState& state, std::string_view full_name,
                            const json::Value& args, const Caller& caller) {
    if (auto granted = check_plugin_call(acl, full_name, caller); !granted) return {false, granted.error_text()};
    const auto& table = stand_ins();
    auto it = std::find_if(table.begin(), table.end(), [&](const auto& c) { return c.full_name == full_name; });
    if (it == table.end())
        return {false, "Command " + std::string(full_name) + " is not implemented by this shell"};
    auto read = commands::read_args(args, it->full_name, it->args);
    if (!read) return {false, read.error_text()};
    auto result = it->body(state, *read);
    if (!result) return {false, result.error_text()};
    return {true, std::move(*result)};
}

}  // namespace kestrova::platform
