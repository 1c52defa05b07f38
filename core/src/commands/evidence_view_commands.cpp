// Commands that look at evidence without changing it (open, reveal, the text
// preview, the history) and the commands of bundles.
#include "commands/command_table.h"
#include "commands/replies.h"
#include "evidence/evidence_audit_list.h"
#include "evidence/evidence_bundle_store.h"
#include "evidence/evidence_open.h"
#include "evidence/evidence_preview_text.h"
#include "evidence/evidence_reveal.h"
#include "evidence/evidence_store.h"
#include "evidence/session_evidence_summary.h"

namespace kestrova::commands {
namespace {

Result<std::string> reply_status(Status s) {
    if (!s) return s.take_error();
    return reply_null();
}

Result<evidence::EvidenceRow> find_item(const CommandContext& ctx, const std::string& id) {
    KV_ASSIGN(auto item, evidence::get_evidence(*ctx.db, id));
    if (!item) return error(evidence::kEvidenceNotFound);
    return std::move(*item);
}

Result<std::string> open_evidence(const Args& a, CommandContext& ctx) {
    KV_ASSIGN(auto item, find_item(ctx, a.text(0)));
    return reply_status(evidence::open_evidence_file(ctx.services, item));
}

Result<std::string> reveal_evidence(const Args& a, CommandContext& ctx) {
    KV_ASSIGN(auto item, find_item(ctx, a.text(0)));
    return reply_status(evidence::reveal_evidence_file(ctx.services, item));
}

Result<std::string> read_evidence_text(const Args& a, CommandContext& ctx) {
    KV_ASSIGN(auto item, find_item(ctx, a.text(0)));
    KV_ASSIGN(auto text, evidence::read_evidence_text(ctx.services, item));
    return reply_text(text);
}

Result<std::string> list_evidence_audit(const Args& a, CommandContext& ctx) {
    return reply_list(evidence::list_evidence_audit(*ctx.db, a.text(0)));
}

Result<std::string> session_evidence_summary(const Args& a, CommandContext& ctx) {
    return reply_list(evidence::session_evidence_summary(*ctx.db, a.text(0)));
}

Result<std::string> create_evidence_bundle(const Args& a, CommandContext& ctx) {
    return reply(evidence::create_bundle(*ctx.db, ctx.services, {a.text(0), a.text(1), a.opt_text(2)}));
}

Result<std::string> list_evidence_bundles(const Args& a, CommandContext& ctx) {
    return reply_list(evidence::list_bundles(*ctx.db, a.text(0)));
}

Result<std::string> assign_evidence_to_bundle(const Args& a, CommandContext& ctx) {
    return reply_status(evidence::assign_to_bundle(*ctx.db, a.text(0), a.opt_text(1)));
}

Result<std::string> delete_evidence_bundle(const Args& a, CommandContext& ctx) {
    return reply_status(evidence::delete_bundle(*ctx.db, a.text(0)));
}

Result<std::string> list_bundle_templates(const Args& a, CommandContext& ctx) {
    return reply_list(evidence::list_bundle_templates(*ctx.db, a.text(0)));
}

FieldSpec text(std::string_view key) { return FieldSpec{key, Kind::Text}; }
FieldSpec optional_text(std::string_view key) { return FieldSpec{key, Kind::Text, Presence::Optional}; }

}  // namespace

std::vector<CommandEntry> evidence_view_commands() {
    return {
        {"cmd_open_evidence", {text("evidenceId")}, true, open_evidence},
        {"cmd_reveal_evidence", {text("evidenceId")}, true, reveal_evidence},
        {"cmd_read_evidence_text", {text("evidenceId")}, true, read_evidence_text},
        {"cmd_list_evidence_audit", {text("evidenceId")}, true, list_evidence_audit},
        {"cmd_session_evidence_summary", {text("sessionId")}, true, session_evidence_summary},
        {"cmd_create_evidence_bundle", {text("responseId"), text("name"), optional_text("templateId")}, true,
         create_evidence_bundle},
        {"cmd_list_evidence_bundles", {text("responseId")}, true, list_evidence_bundles},
        {"cmd_assign_evidence_to_bundle", {text("evidenceId"), optional_text("bundleId")}, true,
         assign_evidence_to_bundle},
        {"cmd_delete_evidence_bundle", {text("bundleId")}, true, delete_evidence_bundle},
        {"cmd_list_bundle_templates", {text("frameworkId")}, true, list_bundle_templates},
    };
}

}  // namespace kestrova::commands
