#include "platform/invoke_router.h"

#include "json/writer.h"

namespace kestrova::platform {

commands::Reply route_call(Shell& shell, std::string_view name, const json::Value& args, const Caller& caller) {
    // Only the program's own page may reach the core; a page from anywhere else is refused.
    if (!caller.own_page) return {false, "Command " + std::string(name) + " not allowed by ACL"};
    if (name.starts_with("plugin:")) return call_plugin(shell.acl, shell.plugins, name, args, caller);
    auto reply = commands::invoke_handler(shell.commands, shell.services, name, args);
    if (!reply) return {false, commands::not_found_text(name)};
    return std::move(*reply);
}

std::string reply_envelope(const commands::Reply& reply) {
    json::Writer w;
    w.begin_object();
    w.field("ok", reply.ok);
    if (reply.ok) {
        w.key("value");
        w.raw(reply.body);
    } else {
        w.field("error", reply.body);
    }
    w.end_object();
    return w.take();
}

}  // namespace kestrova::platform
