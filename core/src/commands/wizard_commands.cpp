// Commands of the two wizards that start sessions inside a program and a campaign.
#include "assessment/wizard.h"
#include "assessment/wizard_project.h"
#include "commands/command_table.h"
#include "commands/record_args.h"
#include "commands/replies.h"
#include "evidence/carry_forward_evidence.h"

namespace kestrova::commands {
namespace {

using assessment::AssessmentWizardInput;
using assessment::ProjectCampaignWizardInput;

// The copied evidence files stay only when the whole run is stored.
Result<std::string> run_assessment_wizard(const Args& args, CommandContext& ctx) {
    evidence::CarriedEvidence carried(ctx.services);
    auto carry = [&carried](const db::Db& conn, const std::string& source_response_id,
                            const assessment::ResponseRow& answer) {
        return carried.carry(conn, source_response_id, answer);
    };
    auto result = assessment::run_assessment_wizard(*ctx.db, ctx.services,
                                                    record_arg_value<AssessmentWizardInput>(args, 0), carry);
    if (result) carried.keep();
    return reply(std::move(result));
}

Result<std::string> run_project_campaign_wizard(const Args& args, CommandContext& ctx) {
    return reply(assessment::run_project_campaign_wizard(*ctx.db, ctx.services,
                                                         record_arg_value<ProjectCampaignWizardInput>(args, 0)));
}

}  // namespace

std::vector<CommandEntry> wizard_commands() {
    return {
        {"cmd_run_assessment_wizard", {record_arg<AssessmentWizardInput>("input")}, true, run_assessment_wizard},
        {"cmd_run_project_campaign_wizard", {record_arg<ProjectCampaignWizardInput>("input")}, true,
         run_project_campaign_wizard},
    };
}

}  // namespace kestrova::commands
