// Commands of the demo datasets: the profile list, the demo status, install and reinstall.
#include "commands/command_table.h"
#include "commands/replies.h"
#include "demo_dataset/demo_install.h"
#include "demo_dataset/demo_profiles.h"
#include "demo_dataset/demo_status.h"
#include "demo_dataset/demo_wipe.h"

namespace kestrova::commands {
namespace {

Result<std::string> list_demo_profiles(const Args&, CommandContext&) {
    return reply_list(demo_dataset::list_demo_profiles());
}

Result<std::string> get_demo_status(const Args&, CommandContext& ctx) {
    return json::compact(demo_dataset::get_demo_status(*ctx.db));
}

Result<std::string> install_demo_dataset(const Args& args, CommandContext& ctx) {
    if (args.opt_bool(1).value_or(false)) return reply(demo_dataset::wipe_demo_data(*ctx.db, ctx.services, args.text(0)));
    return reply(demo_dataset::apply_demo_profile(*ctx.db, ctx.services, args.text(0)));
}

Result<std::string> reinstall_demo_dataset(const Args& args, CommandContext& ctx) {
    return reply(demo_dataset::wipe_demo_data(*ctx.db, ctx.services, args.text(0)));
}

}  // namespace

std::vector<CommandEntry> demo_commands() {
    const FieldSpec profile{"profile", Kind::Text};
    return {
        {"cmd_list_demo_profiles", {}, false, list_demo_profiles},
        {"cmd_get_demo_status", {}, true, get_demo_status},
        {"cmd_install_demo_dataset", {profile, FieldSpec{"wipe", Kind::Bool, Presence::Optional}}, true,
         install_demo_dataset},
        {"cmd_reinstall_demo_dataset", {profile}, true, reinstall_demo_dataset},
    };
}

}  // namespace kestrova::commands
