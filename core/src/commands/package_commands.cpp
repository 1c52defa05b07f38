// Commands of the assessment and construction project packages and the
// construction workspace import.
#include "commands/command_table.h"
#include "commands/record_args.h"
#include "commands/replies.h"
#include "package/assessment_package.h"
#include "package/project_package.h"
#include "package/workspace_import.h"

namespace kestrova::commands {
namespace {

using package::ExportPackageInput;
using package::ExportProjectPackageInput;
using package::ImportWorkspaceInput;

Result<std::string> export_assessment_package(const Args& args, CommandContext& ctx) {
    auto input = record_arg_value<ExportPackageInput>(args, 0);
    KV_TRY(package::export_assessment_package(*ctx.db, ctx.services, input));
    return reply_text(input.dest_path);
}

Result<std::string> export_construction_project_package(const Args& args, CommandContext& ctx) {
    auto input = record_arg_value<ExportProjectPackageInput>(args, 0);
    KV_TRY(package::export_construction_project_package(*ctx.db, ctx.services, input));
    return reply_text(input.dest_path);
}

Result<std::string> import_construction_workspace(const Args& args, CommandContext& ctx) {
    return reply(package::import_construction_workspace(*ctx.db, ctx.services,
                                                        record_arg_value<ImportWorkspaceInput>(args, 0)));
}

}  // namespace

std::vector<CommandEntry> package_commands() {
    return {
        {"cmd_export_assessment_package", {record_arg<ExportPackageInput>("input")}, true, export_assessment_package},
        {"cmd_export_construction_project_package", {record_arg<ExportProjectPackageInput>("input")}, true,
         export_construction_project_package},
        {"cmd_import_construction_workspace", {record_arg<ImportWorkspaceInput>("input")}, true,
         import_construction_workspace},
    };
}

}  // namespace kestrova::commands
