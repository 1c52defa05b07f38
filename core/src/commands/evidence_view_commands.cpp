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

Result<evidence::EvidenceRow> find_item(const CommandContext& ctx, const std::string& id) {
    KV_ASSIGN(auto item, evidence::get_evidence(*ctx.db, id));
    if (!item) return error(evidence::kEvidenceNotFound);
    return std::move(*item);
}

struct CreateBundleArgs : evidence::NewBundle {};

constexpr auto describe(record::Tag<CreateBundleArgs>) {
    using record::field;
    using A = CreateBundleArgs;
    return record::Description{"CreateBundleArgs",
                               std::tuple{field("responseId", &A::response_id), field("name", &A::name),
                                          field("templateId", &A::template_id, record::Optional)}};
}

struct AssignToBundleArgs {
    std::string evidence_id;
    std::optional<std::string> bundle_id;
};

constexpr auto describe(record::Tag<AssignToBundleArgs>) {
    using record::field;
    using A = AssignToBundleArgs;
    return record::Description{"AssignToBundleArgs", std::tuple{field("evidenceId", &A::evidence_id),
                                                                field("bundleId", &A::bundle_id, record::Optional)}};
}

Result<std::string> open_evidence(const TextArg<"evidenceId">& a, CommandContext& ctx) {
    KV_ASSIGN(auto item, find_item(ctx, a.text));
    return reply_status(evidence::open_evidence_file(ctx.services, item));
}

Result<std::string> reveal_evidence(const TextArg<"evidenceId">& a, CommandContext& ctx) {
    KV_ASSIGN(auto item, find_item(ctx, a.text));
    return reply_status(evidence::reveal_evidence_file(ctx.services, item));
}

Result<std::string> read_evidence_text(const TextArg<"evidenceId">& a, CommandContext& ctx) {
    KV_ASSIGN(auto item, find_item(ctx, a.text));
    KV_ASSIGN(auto text, evidence::read_evidence_text(ctx.services, item));
    return reply_text(text);
}

Result<std::string> list_evidence_audit(const TextArg<"evidenceId">& a, CommandContext& ctx) {
    return reply_list(evidence::list_evidence_audit(*ctx.db, a.text));
}

Result<std::string> session_evidence_summary(const TextArg<"sessionId">& a, CommandContext& ctx) {
    return reply_list(evidence::session_evidence_summary(*ctx.db, a.text));
}

Result<std::string> create_evidence_bundle(const CreateBundleArgs& a, CommandContext& ctx) {
    return reply(evidence::create_bundle(*ctx.db, ctx.services, a));
}

Result<std::string> list_evidence_bundles(const TextArg<"responseId">& a, CommandContext& ctx) {
    return reply_list(evidence::list_bundles(*ctx.db, a.text));
}

Result<std::string> assign_evidence_to_bundle(const AssignToBundleArgs& a, CommandContext& ctx) {
    return reply_status(evidence::assign_to_bundle(*ctx.db, a.evidence_id, a.bundle_id));
}

Result<std::string> delete_evidence_bundle(const TextArg<"bundleId">& a, CommandContext& ctx) {
    return reply_status(evidence::delete_bundle(*ctx.db, a.text));
}

Result<std::string> list_bundle_templates(const TextArg<"frameworkId">& a, CommandContext& ctx) {
    return reply_list(evidence::list_bundle_templates(*ctx.db, a.text));
}

}  // namespace

std::vector<CommandEntry> evidence_view_commands() {
    return {
        command("cmd_open_evidence", Store::Opens, open_evidence),
        command("cmd_reveal_evidence", Store::Opens, reveal_evidence),
        command("cmd_read_evidence_text", Store::Opens, read_evidence_text),
        command("cmd_list_evidence_audit", Store::Opens, list_evidence_audit),
        command("cmd_session_evidence_summary", Store::Opens, session_evidence_summary),
        command("cmd_create_evidence_bundle", Store::Opens, create_evidence_bundle),
        command("cmd_list_evidence_bundles", Store::Opens, list_evidence_bundles),
        command("cmd_assign_evidence_to_bundle", Store::Opens, assign_evidence_to_bundle),
        command("cmd_delete_evidence_bundle", Store::Opens, delete_evidence_bundle),
        command("cmd_list_bundle_templates", Store::Opens, list_bundle_templates),
    };
}

}  // namespace kestrova::commands
