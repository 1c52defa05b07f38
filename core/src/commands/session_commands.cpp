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

FieldSpec text(std::string_view key) { return FieldSpec{key, Kind::Text}; }
FieldSpec optional_text(std::string_view key) { return FieldSpec{key, Kind::Text, Presence::Optional}; }

Result<std::string> create_session(const Args& a, CommandContext& ctx) {
    assessment::NewSession input{a.text(0),     a.text(1),     a.opt_text(2),
                                 a.opt_text(3), a.opt_text(4), a.opt_text(5),
                                 a.opt_bool(6).value_or(false)};
    return reply(assessment::insert_session(*ctx.db, ctx.services, input));
}

Result<std::string> get_session(const Args& a, CommandContext& ctx) {
    return reply_opt(assessment::get_session(*ctx.db, a.text(0)));
}

Result<std::string> list_sessions(const Args&, CommandContext& ctx) {
    return reply_list(assessment::list_sessions(*ctx.db));
}

Result<std::string> update_session_context(const Args& a, CommandContext& ctx) {
    return reply(assessment::update_session_context(*ctx.db, ctx.services, a.text(0), a.opt_text(1)));
}

Result<std::string> update_session_lifecycle(const Args& a, CommandContext& ctx) {
    return reply(assessment::update_session_lifecycle(*ctx.db, ctx.services, a.text(0), a.text(1)));
}

Result<std::string> save_response(const Args& a, CommandContext& ctx) {
    return reply(assessment::save_response(*ctx.db, ctx.services, a.text(0), a.text(1), a.opt_text(2), a.opt_text(3)));
}

Result<std::string> save_action_plan(const Args& a, CommandContext& ctx) {
    assessment::ActionPlan plan{a.opt_text(2), a.opt_text(3), a.opt_text(4), a.opt_text(5)};
    return reply(assessment::save_action_plan(*ctx.db, ctx.services, a.text(0), a.text(1), plan));
}

Result<std::string> list_responses(const Args& a, CommandContext& ctx) {
    return reply_list(assessment::list_responses(*ctx.db, a.text(0)));
}

Result<std::string> session_stats(const Args& a, CommandContext& ctx) {
    return reply(assessment::session_stats(*ctx.db, a.text(0), a.integer(1)));
}

Result<std::string> list_resumable_assessments(const Args&, CommandContext& ctx) {
    return reply_list(assessment::list_resumable_assessments(*ctx.db));
}

}  // namespace

std::vector<CommandEntry> session_commands() {
    return {
        {"cmd_create_session",
         {text("name"), text("periodLabel"), optional_text("frameworkId"), optional_text("contextSnapshotJson"),
          optional_text("catalogSnapshotJson"), optional_text("resourcesSnapshotJson"),
          FieldSpec{"seedDemoFindings", Kind::Bool, Presence::Optional}},
         true,
         create_session},
        {"cmd_get_session", {text("id")}, true, get_session},
        {"cmd_list_sessions", {}, true, list_sessions},
        {"cmd_update_session_context", {text("sessionId"), optional_text("contextSnapshotJson")}, true,
         update_session_context},
        {"cmd_update_session_lifecycle", {text("sessionId"), text("lifecycleStatus")}, true,
         update_session_lifecycle},
        {"cmd_save_response", {text("sessionId"), text("stableKey"), optional_text("response"), optional_text("notes")}, true,
         save_response},
        {"cmd_save_action_plan",
         {text("sessionId"), text("stableKey"), optional_text("assignee"), optional_text("dueDate"), optional_text("priority"),
          optional_text("actionNotes")},
         true,
         save_action_plan},
        {"cmd_list_responses", {text("sessionId")}, true, list_responses},
        {"cmd_session_stats", {text("sessionId"), FieldSpec{"catalogTotal", Kind::Int}}, true, session_stats},
        {"cmd_list_resumable_assessments", {}, true, list_resumable_assessments},
    };
}

}  // namespace kestrova::commands
