// Commands of the figures over sessions (category statistics and compliance
// trends) and of closing a session with its snapshot.
#include "assessment/category_stats.h"
#include "assessment/session_snapshots.h"
#include "assessment/trends.h"
#include "commands/command_table.h"
#include "commands/record_args.h"
#include "commands/replies.h"
#include "evidence/session_snapshot.h"

namespace kestrova::commands {
namespace {

using Categories = std::vector<assessment::CategoryInput>;

FieldSpec text(std::string_view key) { return FieldSpec{key, Kind::Text}; }
FieldSpec integer(std::string_view key) { return FieldSpec{key, Kind::Int}; }

Result<std::string> category_stats(const Args& a, CommandContext& ctx) {
    return reply_list(assessment::category_stats(*ctx.db, a.text(0), value_from<Categories>(a.at(1))));
}

Result<std::string> list_session_trends(const Args& a, CommandContext& ctx) {
    return reply_list(assessment::list_session_trends(*ctx.db, a.integer(0)));
}

Result<std::string> list_campaign_assessment_trends(const Args& a, CommandContext& ctx) {
    return reply_list(assessment::list_campaign_assessment_trends(*ctx.db, a.text(0), a.text(1), a.integer(2)));
}

Result<std::string> close_session(const Args& a, CommandContext& ctx) {
    return reply(evidence::close_session_with_snapshot(*ctx.db, ctx.services, a.text(0), a.integer(1)));
}

Result<std::string> list_session_snapshots(const Args& a, CommandContext& ctx) {
    return reply_list(assessment::list_session_snapshots(*ctx.db, a.text(0)));
}

}  // namespace

std::vector<CommandEntry> trend_commands() {
    return {
        {"cmd_category_stats", {text("sessionId"), field_spec<Categories>("categories", Presence::Required)}, true,
         category_stats},
        {"cmd_list_session_trends", {integer("catalogTotal")}, true, list_session_trends},
        {"cmd_list_campaign_assessment_trends", {text("campaignId"), text("frameworkId"), integer("catalogTotal")},
         true, list_campaign_assessment_trends},
        {"cmd_close_session", {text("id"), integer("catalogTotal")}, true, close_session},
        {"cmd_list_session_snapshots", {text("sessionId")}, true, list_session_snapshots},
    };
}

}  // namespace kestrova::commands
