#include "evidence/evidence_store.h"

#include <type_traits>

#include "assessment/session_store.h"
#include "base/utf8.h"
#include "database/clock.h"
#include "database/record_columns.h"

namespace kestrova::evidence {
namespace {

Error utf8_error(const db::Stmt& stmt, int col) {
    const char* name = sqlite3_column_name(stmt.handle(), col);
    return error("Invalid UTF-8 text at index: " + std::to_string(col) + ", name: " + (name ? name : ""));
}

Result<std::string> required_text(const db::Stmt& stmt, int col) {
    KV_ASSIGN(std::string text, stmt.text(col));
    if (!is_valid_utf8(text)) return utf8_error(stmt, col);
    return text;
}

std::optional<std::string> lenient_text(const db::Stmt& stmt, int col) {
    auto text = stmt.text(col);
    if (!text || !is_valid_utf8(*text)) return std::nullopt;
    return std::move(*text);
}

std::optional<int64_t> lenient_integer(const db::Stmt& stmt, int col) {
    auto n = stmt.integer(col);
    if (!n) return std::nullopt;
    return *n;
}

}  // namespace

std::string evidence_select_list() { return db::column_list<EvidenceRow>(); }

Result<EvidenceRow> read_evidence_row(const db::Stmt& stmt, int first) {
    EvidenceRow row;
    std::optional<Error> failed;
    record::for_each_field<EvidenceRow>([&](const auto& f, size_t i) {
        if (failed) return;
        using T = typename std::remove_cvref_t<decltype(f)>::Type;
        int col = first + static_cast<int>(i);
        if constexpr (std::is_same_v<T, std::string>) {
            auto text = required_text(stmt, col);
            if (!text) failed = text.take_error();
            else row.*(f.member) = std::move(*text);
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            row.*(f.member) = lenient_text(stmt, col);
        } else {
            static_assert(std::is_same_v<T, std::optional<int64_t>>);
            row.*(f.member) = lenient_integer(stmt, col);
        }
    });
    if (failed) return std::move(*failed);
    return row;
}

Status insert_evidence(const db::Db& conn, const EvidenceRow& row) {
    KV_TRY(db::insert_row(conn, "INSERT INTO evidence", row));
    return {};
}

Status delete_all_evidence_rows(const db::Db& conn) {
    for (const char* sql : {"DELETE FROM evidence_audit_log", "DELETE FROM evidence"}) {
        KV_TRY(conn.execute(sql));
    }
    return {};
}

Result<std::optional<EvidenceRow>> get_evidence(const db::Db& conn, const std::string& id) {
    KV_ASSIGN(auto stmt, db::Stmt::prepare(conn, "SELECT " + evidence_select_list() + " FROM evidence WHERE id = ?1"));
    stmt.bind(1, id);
    KV_ASSIGN(bool found, stmt.step());
    if (!found) return std::optional<EvidenceRow>{};
    KV_ASSIGN(auto row, read_evidence_row(stmt));
    return std::optional<EvidenceRow>(std::move(row));
}

Result<std::vector<EvidenceRow>> list_evidence_for_response(const db::Db& conn, const std::string& response_id) {
    KV_ASSIGN(auto stmt, db::Stmt::prepare(conn, "SELECT " + evidence_select_list() +
                                                     " FROM evidence WHERE response_id = ?1 ORDER BY uploaded_at DESC"));
    stmt.bind(1, response_id);
    return db::collect_rows(stmt, [](const db::Stmt& row) { return read_evidence_row(row); });
}

Result<ResponsePlace> response_for_evidence(const db::Db& conn, const std::string& response_id) {
    auto stmt = db::Stmt::prepare(conn, "SELECT session_id, stable_key FROM responses WHERE id = ?1");
    if (!stmt) return error(kResponseNotFound);
    stmt->bind(1, response_id);
    auto found = stmt->step();
    if (!found || !*found) return error(kResponseNotFound);
    auto session_id = required_text(*stmt, 0);
    auto stable_key = required_text(*stmt, 1);
    if (!session_id || !stable_key) return error(kResponseNotFound);
    return ResponsePlace{std::move(*session_id), std::move(*stable_key)};
}

Result<ResponsePlace> editable_place_of(const db::Db& conn, const std::string& response_id) {
    KV_ASSIGN(auto place, response_for_evidence(conn, response_id));
    KV_TRY(assessment::ensure_session_editable(conn, place.session_id));
    return place;
}

Status log_evidence_action(const db::Db& conn, const Services& services, const AuditRecord& record) {
    KV_TRY(db::insert_row(conn, "INSERT INTO evidence_audit_log",
                          EvidenceAuditEntry{.id = services.new_id(),
                                             .evidence_id = record.evidence_id,
                                             .response_id = record.response_id,
                                             .session_id = record.session_id,
                                             .action = record.action,
                                             .detail = record.detail,
                                             .created_at = database::now_rfc3339(services.now())}));
    return {};
}

}  // namespace kestrova::evidence
