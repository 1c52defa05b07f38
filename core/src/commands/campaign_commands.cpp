// Commands of programs, campaigns and the project dossier.
#include "assessment/campaign.h"
#include "assessment/dossier.h"
#include "assessment/program.h"
#include "commands/command_table.h"
#include "commands/replies.h"

namespace kestrova::commands {
namespace {

FieldSpec text(std::string_view key) { return FieldSpec{key, Kind::Text}; }
FieldSpec optional_text(std::string_view key) { return FieldSpec{key, Kind::Text, Presence::Optional}; }

Result<std::string> list_programs(const Args&, CommandContext& ctx) {
    return reply_list(assessment::list_programs(*ctx.db));
}

Result<std::string> get_program(const Args& a, CommandContext& ctx) {
    return reply_opt(assessment::get_program(*ctx.db, a.text(0)));
}

Result<std::string> list_campaigns(const Args& a, CommandContext& ctx) {
    return reply_list(assessment::list_campaigns(*ctx.db, a.opt_text(0)));
}

Result<std::string> get_campaign(const Args& a, CommandContext& ctx) {
    return reply_opt(assessment::get_campaign(*ctx.db, a.text(0)));
}

Result<std::string> create_campaign_v2(const Args& a, CommandContext& ctx) {
    assessment::NewCampaign input{a.text(0), a.text(1), a.text(2), a.opt_text(3), a.opt_text(4), a.opt_text(5)};
    return reply(assessment::insert_campaign(*ctx.db, ctx.services, input));
}

Result<std::string> update_project_timeline(const Args& a, CommandContext& ctx) {
    assessment::ProjectTimeline timeline{a.text(0), a.opt_text(1), a.opt_real(2)};
    KV_TRY(assessment::update_project_timeline(*ctx.db, ctx.services, timeline));
    return reply_null();
}

Result<std::string> close_campaign(const Args& a, CommandContext& ctx) {
    return reply(assessment::close_campaign_row(*ctx.db, ctx.services, a.text(0)));
}

Result<std::string> campaign_dossier_gate(const Args& a, CommandContext& ctx) {
    return reply(assessment::dossier_gate_counts(*ctx.db, ctx.services, a.text(0)));
}

Result<std::string> close_project_dossier(const Args& a, CommandContext& ctx) {
    return reply(assessment::close_project_dossier(*ctx.db, ctx.services, a.text(0)));
}

}  // namespace

std::vector<CommandEntry> campaign_commands() {
    return {
        {"cmd_list_programs", {}, true, list_programs},
        {"cmd_get_program", {text("id")}, true, get_program},
        {"cmd_list_campaigns", {optional_text("programId")}, true, list_campaigns},
        {"cmd_get_campaign", {text("id")}, true, get_campaign},
        {"cmd_create_campaign_v2",
         {text("programId"), text("name"), text("periodLabel"), optional_text("frameworkId"), optional_text("objective"),
          optional_text("constructionStage")},
         true, create_campaign_v2},
        {"cmd_update_project_timeline",
         {text("programId"), optional_text("currentStage"), FieldSpec{"progressPct", Kind::Real, Presence::Optional}},
         true, update_project_timeline},
        {"cmd_close_campaign", {text("campaignId")}, true, close_campaign},
        {"cmd_campaign_dossier_gate", {text("campaignId")}, true, campaign_dossier_gate},
        {"cmd_close_project_dossier", {text("campaignId")}, true, close_project_dossier},
    };
}

}  // namespace kestrova::commands
