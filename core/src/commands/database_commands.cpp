// Commands of the data folder, company profile and disclaimer.
#include "commands/command_table.h"
#include "commands/record_args.h"
#include "database/app_data_dir.h"
#include "database/company.h"
#include "database/disclaimer.h"
#include "json/record_writer.h"

namespace kestrova::commands {
namespace {

Result<std::string> get_app_data_path(const Args&, CommandContext& ctx) {
    return reply_text(ctx.services.app_data_dir().string());
}

Result<std::string> get_company(const Args&, CommandContext& ctx) {
    auto company = database::load_company(*ctx.db);
    if (!company) return company.take_error();
    if (!*company) return reply_null();
    return json::compact(**company);
}

Result<std::string> save_company(const Args& args, CommandContext& ctx) {
    auto saved = database::save_company(*ctx.db, record_arg_value<database::Company>(args, 0));
    if (!saved) return saved.take_error();
    return json::compact(*saved);
}

Result<std::string> get_disclaimer_status(const Args&, CommandContext& ctx) {
    auto status = database::read_disclaimer_status(*ctx.db);
    if (!status) return status.take_error();
    return json::compact(*status);
}

Result<std::string> accept_disclaimer(const Args&, CommandContext& ctx) {
    auto status = database::accept_disclaimer(*ctx.db, ctx.services.now());
    if (!status) return status.take_error();
    return json::compact(*status);
}

}  // namespace

std::vector<CommandEntry> database_commands() {
    return {
        {"cmd_get_app_data_path", {}, false, get_app_data_path},
        {"cmd_get_company", {}, true, get_company},
        {"cmd_save_company", {record_arg<database::Company>("company")}, true,
         save_company},
        {"cmd_get_disclaimer_status", {}, true, get_disclaimer_status},
        {"cmd_accept_disclaimer", {}, true, accept_disclaimer},
    };
}

}  // namespace kestrova::commands
