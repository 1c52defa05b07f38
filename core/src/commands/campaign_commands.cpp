// Commands of programs, campaigns and the project dossier.
#include "assessment/campaign.h"
#include "assessment/dossier.h"
#include "assessment/program.h"
#include "commands/command_table.h"
#include "commands/replies.h"

namespace kestrova::commands {
namespace {

struct ProgramFilterArgs {
    std::optional<std::string> program_id;
};

constexpr auto describe(record::Tag<ProgramFilterArgs>) {
    return record::Description{
        "ProgramFilterArgs", std::tuple{record::field("programId", &ProgramFilterArgs::program_id, record::Optional)}};
}

struct CreateCampaignArgs : assessment::NewCampaign {};

constexpr auto describe(record::Tag<CreateCampaignArgs>) {
    using record::field;
    using record::Optional;
    using A = CreateCampaignArgs;
    return record::Description{
        "CreateCampaignArgs",
        std::tuple{field("programId", &A::program_id), field("name", &A::name), field("periodLabel", &A::period_label),
                   field("frameworkId", &A::framework_id, Optional), field("objective", &A::objective, Optional),
                   field("constructionStage", &A::construction_stage, Optional)}};
}

struct ProjectTimelineArgs : assessment::ProjectTimeline {};

constexpr auto describe(record::Tag<ProjectTimelineArgs>) {
    using record::field;
    using record::Optional;
    using A = ProjectTimelineArgs;
    return record::Description{"ProjectTimelineArgs",
                               std::tuple{field("programId", &A::program_id),
                                          field("currentStage", &A::current_stage, Optional),
                                          field("progressPct", &A::progress_pct, Optional)}};
}

Result<std::string> list_programs(CommandContext& ctx) { return reply_list(assessment::list_programs(*ctx.db)); }

Result<std::string> get_program(const TextArg<"id">& a, CommandContext& ctx) {
    return reply_opt(assessment::get_program(*ctx.db, a.text));
}

Result<std::string> list_campaigns(const ProgramFilterArgs& a, CommandContext& ctx) {
    return reply_list(assessment::list_campaigns(*ctx.db, a.program_id));
}

Result<std::string> get_campaign(const TextArg<"id">& a, CommandContext& ctx) {
    return reply_opt(assessment::get_campaign(*ctx.db, a.text));
}

Result<std::string> create_campaign_v2(const CreateCampaignArgs& a, CommandContext& ctx) {
    return reply(assessment::insert_campaign(*ctx.db, ctx.services, a));
}

Result<std::string> update_project_timeline(const ProjectTimelineArgs& a, CommandContext& ctx) {
    return reply_status(assessment::update_project_timeline(*ctx.db, ctx.services, a));
}

Result<std::string> close_campaign(const TextArg<"campaignId">& a, CommandContext& ctx) {
    return reply(assessment::close_campaign_row(*ctx.db, ctx.services, a.text));
}

Result<std::string> campaign_dossier_gate(const TextArg<"campaignId">& a, CommandContext& ctx) {
    return reply(assessment::dossier_gate_counts(*ctx.db, ctx.services, a.text));
}

Result<std::string> close_project_dossier(const TextArg<"campaignId">& a, CommandContext& ctx) {
    return reply(assessment::close_project_dossier(*ctx.db, ctx.services, a.text));
}

}  // namespace

std::vector<CommandEntry> campaign_commands() {
    return {
        command("cmd_list_programs", Store::Opens, list_programs),
        command("cmd_get_program", Store::Opens, get_program),
        command("cmd_list_campaigns", Store::Opens, list_campaigns),
        command("cmd_get_campaign", Store::Opens, get_campaign),
        command("cmd_create_campaign_v2", Store::Opens, create_campaign_v2),
        command("cmd_update_project_timeline", Store::Opens, update_project_timeline),
        command("cmd_close_campaign", Store::Opens, close_campaign),
        command("cmd_campaign_dossier_gate", Store::Opens, campaign_dossier_gate),
        command("cmd_close_project_dossier", Store::Opens, close_project_dossier),
    };
}

}  // namespace kestrova::commands
