// Commands of assessment sessions: the sessions, their answers and action
// plans, their statistics and the sessions that can be resumed.
#include "assessment/response_store.h"
#include "assessment/session_resumable.h"
#include "assessment/session_stats.h"
#include "assessment/session_store.h"
#include "assessment/session_updates.h"
#include "commands/command_table.h"
#include "commands/replies.h"

namespace kestrova::commands {
namespace {

struct CreateSessionArgs {
    std::string name;
    std::string period_label;
    std::optional<std::string> framework_id;
    std::optional<std::string> context_snapshot_json;
    std::optional<std::string> catalog_snapshot_json;
    std::optional<std::string> resources_snapshot_json;
    std::optional<bool> seed_demo_findings;
};

constexpr auto describe(record::Tag<CreateSessionArgs>) {
    using record::field;
    using record::Optional;
    using A = CreateSessionArgs;
    return record::Description{
        "CreateSessionArgs",
        std::tuple{field("name", &A::name), field("periodLabel", &A::period_label),
                   field("frameworkId", &A::framework_id, Optional),
                   field("contextSnapshotJson", &A::context_snapshot_json, Optional),
                   field("catalogSnapshotJson", &A::catalog_snapshot_json, Optional),
                   field("resourcesSnapshotJson", &A::resources_snapshot_json, Optional),
                   field("seedDemoFindings", &A::seed_demo_findings, Optional)}};
}

struct SessionContextArgs {
    std::string session_id;
    std::optional<std::string> context_snapshot_json;
};

constexpr auto describe(record::Tag<SessionContextArgs>) {
    using record::field;
    using A = SessionContextArgs;
    return record::Description{"SessionContextArgs",
                               std::tuple{field("sessionId", &A::session_id),
                                          field("contextSnapshotJson", &A::context_snapshot_json, record::Optional)}};
}

struct SessionLifecycleArgs {
    std::string session_id;
    std::string lifecycle_status;
};

constexpr auto describe(record::Tag<SessionLifecycleArgs>) {
    using record::field;
    using A = SessionLifecycleArgs;
    return record::Description{"SessionLifecycleArgs", std::tuple{field("sessionId", &A::session_id),
                                                                  field("lifecycleStatus", &A::lifecycle_status)}};
}

struct SaveResponseArgs {
    std::string session_id;
    std::string stable_key;
    std::optional<std::string> response;
    std::optional<std::string> notes;
};

constexpr auto describe(record::Tag<SaveResponseArgs>) {
    using record::field;
    using record::Optional;
    using A = SaveResponseArgs;
    return record::Description{"SaveResponseArgs",
                               std::tuple{field("sessionId", &A::session_id), field("stableKey", &A::stable_key),
                                          field("response", &A::response, Optional), field("notes", &A::notes, Optional)}};
}

struct SaveActionPlanArgs : assessment::ActionPlan {
    std::string session_id;
    std::string stable_key;
};

constexpr auto describe(record::Tag<SaveActionPlanArgs>) {
    using record::field;
    using record::Optional;
    using A = SaveActionPlanArgs;
    return record::Description{
        "SaveActionPlanArgs",
        std::tuple{field("sessionId", &A::session_id), field("stableKey", &A::stable_key),
                   field("assignee", &A::assignee, Optional), field("dueDate", &A::due_date, Optional),
                   field("priority", &A::priority, Optional), field("actionNotes", &A::action_notes, Optional)}};
}

struct SessionStatsArgs {
    std::string session_id;
    int64_t catalog_total = 0;
};

constexpr auto describe(record::Tag<SessionStatsArgs>) {
    using record::field;
    using A = SessionStatsArgs;
    return record::Description{"SessionStatsArgs", std::tuple{field("sessionId", &A::session_id),
                                                              field("catalogTotal", &A::catalog_total)}};
}

Result<std::string> create_session(const CreateSessionArgs& a, CommandContext& ctx) {
    assessment::NewSession input{a.name,
                                 a.period_label,
                                 a.framework_id,
                                 a.context_snapshot_json,
                                 a.catalog_snapshot_json,
                                 a.resources_snapshot_json,
                                 a.seed_demo_findings.value_or(false)};
    return reply(assessment::insert_session(*ctx.db, ctx.services, input));
}

Result<std::string> get_session(const TextArg<"id">& a, CommandContext& ctx) {
    return reply_opt(assessment::get_session(*ctx.db, a.text));
}

Result<std::string> list_sessions(CommandContext& ctx) { return reply_list(assessment::list_sessions(*ctx.db)); }

Result<std::string> update_session_context(const SessionContextArgs& a, CommandContext& ctx) {
    return reply(assessment::update_session_context(*ctx.db, ctx.services, a.session_id, a.context_snapshot_json));
}

Result<std::string> update_session_lifecycle(const SessionLifecycleArgs& a, CommandContext& ctx) {
    return reply(assessment::update_session_lifecycle(*ctx.db, ctx.services, a.session_id, a.lifecycle_status));
}

Result<std::string> save_response(const SaveResponseArgs& a, CommandContext& ctx) {
    return reply(assessment::save_response(*ctx.db, ctx.services, a.session_id, a.stable_key, a.response, a.notes));
}

Result<std::string> save_action_plan(const SaveActionPlanArgs& a, CommandContext& ctx) {
    return reply(assessment::save_action_plan(*ctx.db, ctx.services, a.session_id, a.stable_key, a));
}

Result<std::string> list_responses(const TextArg<"sessionId">& a, CommandContext& ctx) {
    return reply_list(assessment::list_responses(*ctx.db, a.text));
}

Result<std::string> session_stats(const SessionStatsArgs& a, CommandContext& ctx) {
    return reply(assessment::session_stats(*ctx.db, a.session_id, a.catalog_total));
}

Result<std::string> list_resumable_assessments(CommandContext& ctx) {
    return reply_list(assessment::list_resumable_assessments(*ctx.db));
}

}  // namespace

std::vector<CommandEntry> session_commands() {
    return {
        command("cmd_create_session", Store::Opens, create_session),
        command("cmd_get_session", Store::Opens, get_session),
        command("cmd_list_sessions", Store::Opens, list_sessions),
        command("cmd_update_session_context", Store::Opens, update_session_context),
        command("cmd_update_session_lifecycle", Store::Opens, update_session_lifecycle),
        command("cmd_save_response", Store::Opens, save_response),
        command("cmd_save_action_plan", Store::Opens, save_action_plan),
        command("cmd_list_responses", Store::Opens, list_responses),
        command("cmd_session_stats", Store::Opens, session_stats),
        command("cmd_list_resumable_assessments", Store::Opens, list_resumable_assessments),
    };
}

}  // namespace kestrova::commands
