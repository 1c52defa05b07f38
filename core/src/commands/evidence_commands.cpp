// Commands of the evidence store: listing an answer's files, attaching,
// replacing and deleting them, and editing their names, notes and dates.
#include "commands/command_table.h"
#include "commands/replies.h"
#include "evidence/evidence_attach.h"
#include "evidence/evidence_delete.h"
#include "evidence/evidence_metadata.h"
#include "evidence/evidence_replace.h"
#include "evidence/evidence_store.h"

namespace kestrova::commands {
namespace {

Result<std::string> list_evidence(const Args& a, CommandContext& ctx) {
    return reply_list(evidence::list_evidence_for_response(*ctx.db, a.text(0)));
}

Result<std::string> attach_evidence(const Args& a, CommandContext& ctx) {
    evidence::AttachInput input{a.text(0), a.text(1), a.opt_text(2), a.opt_text(3), a.opt_text(4)};
    return reply(evidence::attach_evidence(*ctx.db, ctx.services, input));
}

Result<std::string> replace_evidence(const Args& a, CommandContext& ctx) {
    return reply(evidence::replace_evidence(*ctx.db, ctx.services, a.text(0), a.text(1)));
}

Result<std::string> delete_evidence(const Args& a, CommandContext& ctx) {
    KV_TRY(evidence::delete_evidence(*ctx.db, ctx.services, a.text(0)));
    return reply_null();
}

Result<std::string> rename_evidence(const Args& a, CommandContext& ctx) {
    return reply(evidence::rename_evidence(*ctx.db, ctx.services, a.text(0), a.text(1)));
}

Result<std::string> update_evidence_notes(const Args& a, CommandContext& ctx) {
    return reply(evidence::update_evidence_notes(*ctx.db, ctx.services, a.text(0), a.opt_text(1)));
}

Result<std::string> update_evidence_expiry(const Args& a, CommandContext& ctx) {
    return reply(evidence::update_evidence_expiry(*ctx.db, ctx.services, a.text(0), a.opt_text(1)));
}

Result<std::string> update_evidence_issued(const Args& a, CommandContext& ctx) {
    return reply(evidence::update_evidence_issued(*ctx.db, ctx.services, a.text(0), a.opt_text(1)));
}

FieldSpec text(std::string_view key) { return FieldSpec{key, Kind::Text}; }
FieldSpec optional_text(std::string_view key) { return FieldSpec{key, Kind::Text, Presence::Optional}; }

}  // namespace

std::vector<CommandEntry> evidence_commands() {
    return {
        {"cmd_list_evidence", {text("responseId")}, true, list_evidence},
        {"cmd_attach_evidence",
         {text("responseId"), text("sourcePath"), optional_text("issuedDate"), optional_text("expiryDate"),
          optional_text("uploadedBy")},
         true, attach_evidence},
        {"cmd_replace_evidence", {text("evidenceId"), text("sourcePath")}, true, replace_evidence},
        {"cmd_delete_evidence", {text("evidenceId")}, true, delete_evidence},
        {"cmd_rename_evidence", {text("evidenceId"), text("displayName")}, true, rename_evidence},
        {"cmd_update_evidence_notes", {text("evidenceId"), optional_text("notes")}, true, update_evidence_notes},
        {"cmd_update_evidence_expiry", {text("evidenceId"), optional_text("expiryDate")}, true,
         update_evidence_expiry},
        {"cmd_update_evidence_issued", {text("evidenceId"), optional_text("issuedDate")}, true,
         update_evidence_issued},
    };
}

}  // namespace kestrova::commands
