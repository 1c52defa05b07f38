// Commands of the findings registers: plain findings and actions of every
// session, and the construction register by session and by campaign.
#include "assessment/construction_register.h"
#include "assessment/finding_store.h"
#include "commands/command_table.h"
#include "commands/replies.h"

namespace kestrova::commands {
namespace {

struct UpsertActionArgs : assessment::ActionInput {};

constexpr auto describe(record::Tag<UpsertActionArgs>) {
    using record::field;
    using record::Optional;
    using A = UpsertActionArgs;
    return record::Description{
        "UpsertActionArgs",
        std::tuple{field("findingId", &A::finding_id), field("sessionId", &A::session_id),
                   field("assignee", &A::assignee, Optional), field("dueDate", &A::due_date, Optional),
                   field("priority", &A::priority, Optional), field("notes", &A::notes, Optional)}};
}

Result<std::string> list_findings(const TextArg<"sessionId">& a, CommandContext& ctx) {
    return reply_list(assessment::list_findings(*ctx.db, a.text));
}

Result<std::string> list_actions(const TextArg<"sessionId">& a, CommandContext& ctx) {
    return reply_list(assessment::list_actions(*ctx.db, a.text));
}

Result<std::string> upsert_action(const UpsertActionArgs& a, CommandContext& ctx) {
    return reply(assessment::upsert_action(*ctx.db, ctx.services, a));
}

Result<std::string> list_construction_findings(const TextArg<"sessionId">& a, CommandContext& ctx) {
    return reply_list(assessment::list_construction_findings(*ctx.db, a.text));
}

Result<std::string> list_construction_actions(const TextArg<"sessionId">& a, CommandContext& ctx) {
    return reply_list(assessment::list_construction_actions(*ctx.db, a.text));
}

Result<std::string> list_construction_findings_by_campaign(const TextArg<"campaignId">& a, CommandContext& ctx) {
    return reply_list(assessment::list_construction_findings_by_campaign(*ctx.db, a.text));
}

Result<std::string> list_construction_actions_by_campaign(const TextArg<"campaignId">& a, CommandContext& ctx) {
    return reply_list(assessment::list_construction_actions_by_campaign(*ctx.db, a.text));
}

}  // namespace

std::vector<CommandEntry> finding_commands() {
    return {
        command("cmd_list_findings", Store::Opens, list_findings),
        command("cmd_list_actions", Store::Opens, list_actions),
        command("cmd_upsert_action", Store::Opens, upsert_action),
        command("cmd_list_construction_findings", Store::Opens, list_construction_findings),
        command("cmd_list_construction_actions", Store::Opens, list_construction_actions),
        command("cmd_list_construction_findings_by_campaign", Store::Opens, list_construction_findings_by_campaign),
        command("cmd_list_construction_actions_by_campaign", Store::Opens, list_construction_actions_by_campaign),
    };
}

}  // namespace kestrova::commands
