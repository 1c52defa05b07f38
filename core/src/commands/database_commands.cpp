// Commands of the data folder, company profile and disclaimer.
#include "commands/command_table.h"
#include "commands/replies.h"
#include "database/app_data_dir.h"
#include "database/company.h"
#include "database/disclaimer.h"

namespace kestrova::commands {
namespace {

struct SaveCompanyArgs {
    database::Company company;
};

constexpr auto describe(record::Tag<SaveCompanyArgs>) {
    return record::Description{"SaveCompanyArgs", std::tuple{record::field("company", &SaveCompanyArgs::company)}};
}

Result<std::string> get_app_data_path(CommandContext& ctx) { return reply_text(ctx.services.app_data_dir().string()); }

Result<std::string> get_company(CommandContext& ctx) {
    return reply_opt(database::load_company(*ctx.db));
}

Result<std::string> save_company(const SaveCompanyArgs& args, CommandContext& ctx) {
    return reply(database::save_company(*ctx.db, args.company));
}

Result<std::string> get_disclaimer_status(CommandContext& ctx) {
    return reply(database::read_disclaimer_status(*ctx.db));
}

Result<std::string> accept_disclaimer(CommandContext& ctx) {
    return reply(database::accept_disclaimer(*ctx.db, ctx.services.now()));
}

}  // namespace

std::vector<CommandEntry> database_commands() {
    return {
        command("cmd_get_app_data_path", Store::Untouched, get_app_data_path),
        command("cmd_get_company", Store::Opens, get_company),
        command("cmd_save_company", Store::Opens, save_company),
        command("cmd_get_disclaimer_status", Store::Opens, get_disclaimer_status),
        command("cmd_accept_disclaimer", Store::Opens, accept_disclaimer),
    };
}

}  // namespace kestrova::commands
