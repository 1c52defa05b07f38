#include "evidence/evidence_metadata.h"

#include "evidence/evidence_store.h"
#include "library/unicode_case.h"

namespace kestrova::evidence {
namespace {

// What sets one column and what the history says of it.
struct ColumnEdit {
    const char* update_sql;
    // No history row when null.
    const char* audit_action;
    const char* read_back_failed;
};

constexpr ColumnEdit kRename{"UPDATE evidence SET display_name = ?1 WHERE id = ?2", audit_action::kRename,
                             "Lỗi cập nhật tên."};
constexpr ColumnEdit kNotes{"UPDATE evidence SET notes = ?1 WHERE id = ?2", audit_action::kNoteUpdate,
                            "Lỗi cập nhật ghi chú."};
constexpr ColumnEdit kExpiry{"UPDATE evidence SET expiry_date = ?1 WHERE id = ?2", nullptr, "Lỗi cập nhật hạn."};
constexpr ColumnEdit kIssued{"UPDATE evidence SET issued_date = ?1 WHERE id = ?2", nullptr,
                             "Lỗi cập nhật ngày ban hành."};

Status store_edit(const db::Db& conn, const Services& services, const ColumnEdit& edit, const EvidenceRow& item,
                  const std::string& session_id, const std::optional<std::string>& value) {
    KV_ASSIGN(auto tx, db::Tx::begin(conn));
    KV_ASSIGN(auto stmt, db::Stmt::prepare(conn, edit.update_sql));
    stmt.bind(1, value).bind(2, item.id);
    KV_TRY(stmt.run());
    if (edit.audit_action)
        KV_TRY(log_evidence_action(conn, services, {item.id, item.response_id, session_id, edit.audit_action, value}));
    return tx.commit();
}

Result<EvidenceRow> edit_column(const db::Db& conn, const Services& services, const ColumnEdit& edit,
                                const std::string& evidence_id, const std::optional<std::string>& value) {
    KV_ASSIGN(auto found, get_evidence(conn, evidence_id));
    if (!found) return error(kEvidenceNotFound);
    KV_ASSIGN(auto place, editable_place_of(conn, found->response_id));
    KV_TRY(store_edit(conn, services, edit, *found, place.session_id, value));
    KV_ASSIGN(auto reread, get_evidence(conn, evidence_id));
    if (!reread) return error(edit.read_back_failed);
    return std::move(*reread);
}

}  // namespace

Result<EvidenceRow> rename_evidence(const db::Db& conn, const Services& services, const std::string& evidence_id,
                                    const std::string& display_name) {
    std::string_view trimmed = library::trim_unicode_space(display_name);
    if (trimmed.empty()) return error(kBlankDisplayName);
    return edit_column(conn, services, kRename, evidence_id, std::string(trimmed));
}

Result<EvidenceRow> update_evidence_notes(const db::Db& conn, const Services& services,
                                          const std::string& evidence_id, const std::optional<std::string>& notes) {
    return edit_column(conn, services, kNotes, evidence_id, notes);
}

Result<EvidenceRow> update_evidence_expiry(const db::Db& conn, const Services& services,
                                           const std::string& evidence_id,
                                           const std::optional<std::string>& expiry_date) {
    return edit_column(conn, services, kExpiry, evidence_id, expiry_date);
}

Result<EvidenceRow> update_evidence_issued(const db::Db& conn, const Services& services,
                                           const std::string& evidence_id,
                                           const std::optional<std::string>& issued_date) {
    return edit_column(conn, services, kIssued, evidence_id, issued_date);
}

}  // namespace kestrova::evidence
