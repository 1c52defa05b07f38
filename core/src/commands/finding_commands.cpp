// Commands of the findings registers: plain findings and actions of every
// session, and the construction register by session and by campaign.
#include "assessment/construction_register.h"
#include "assessment/finding_store.h"
#include "commands/command_table.h"
#include "json/record_writer.h"

namespace kestrova::commands {
namespace {

template <typename T>
Result<std::string> reply_list(Result<std::vector<T>> r) {
    if (!r) return r.take_error();
    return json::compact_list(*r);
}

Result<std::string> list_findings(const Args& a, CommandContext& ctx) {
    return reply_list(assessment::list_findings(*ctx.db, a.text(0)));
}

Result<std::string> list_actions(const Args& a, CommandContext& ctx) {
    return reply_list(assessment::list_actions(*ctx.db, a.text(0)));
}

Result<std::string> upsert_action(const Args& a, CommandContext& ctx) {
    assessment::ActionInput input{a.text(0), a.text(1), a.opt_text(2), a.opt_text(3), a.opt_text(4), a.opt_text(5)};
    auto action = assessment::upsert_action(*ctx.db, ctx.services, input);
    if (!action) return action.take_error();
    return json::compact(*action);
}

Result<std::string> list_construction_findings(const Args& a, CommandContext& ctx) {
    return reply_list(assessment::list_construction_findings(*ctx.db, a.text(0)));
}

Result<std::string> list_construction_actions(const Args& a, CommandContext& ctx) {
    return reply_list(assessment::list_construction_actions(*ctx.db, a.text(0)));
}

Result<std::string> list_construction_findings_by_campaign(const Args& a, CommandContext& ctx) {
    return reply_list(assessment::list_construction_findings_by_campaign(*ctx.db, a.text(0)));
}

Result<std::string> list_construction_actions_by_campaign(const Args& a, CommandContext& ctx) {
    return reply_list(assessment::list_construction_actions_by_campaign(*ctx.db, a.text(0)));
}

FieldSpec text(std::string_view key) { return FieldSpec{key, Kind::Text}; }
FieldSpec optional_text(std::string_view key) { return FieldSpec{key, Kind::Text, Presence::Optional}; }

}  // namespace

std::vector<CommandEntry> finding_commands() {
    return {
        {"cmd_list_findings", {text("sessionId")}, true, list_findings},
        {"cmd_list_actions", {text("sessionId")}, true, list_actions},
        {"cmd_upsert_action",
         {text("findingId"), text("sessionId"), optional_text("assignee"), optional_text("dueDate"), optional_text("priority"),
          optional_text("notes")},
         true, upsert_action},
        {"cmd_list_construction_findings", {text("sessionId")}, true, list_construction_findings},
        {"cmd_list_construction_actions", {text("sessionId")}, true, list_construction_actions},
        {"cmd_list_construction_findings_by_campaign", {text("campaignId")}, true,
         list_construction_findings_by_campaign},
        {"cmd_list_construction_actions_by_campaign", {text("campaignId")}, true,
         list_construction_actions_by_campaign},
    };
}

}  // namespace kestrova::commands
