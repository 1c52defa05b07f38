#include "evidence/session_evidence_rows.h"

#include "evidence/evidence_store.h"

namespace kestrova::evidence {
namespace {

constexpr int kAnswerColumnsFrom = record::description_of<EvidenceRow>().size;

}  // namespace

Result<SessionEvidenceRow> read_session_evidence_row(const db::Stmt& stmt) {
    SessionEvidenceRow row;
    KV_ASSIGN(static_cast<EvidenceRow&>(row), read_evidence_row(stmt));
    KV_ASSIGN(row.stable_key, stmt.text(kAnswerColumnsFrom));
    auto response = stmt.opt_text(kAnswerColumnsFrom + 1);
    if (response) row.response = std::move(*response);
    return row;
}

Result<std::vector<SessionEvidenceRow>> list_session_evidence_rows(const db::Db& conn, const std::string& session_id) {
    static const std::string sql = [] {
        std::string columns;
        record::for_each_field<EvidenceRow>([&](const auto& f, size_t i) {
            if (i > 0) columns += ", ";
            columns += "e.";
            columns += f.key;
        });
        return "SELECT " + columns +
               ", r.stable_key, r.response FROM evidence e JOIN responses r ON r.id = e.response_id"
               " WHERE r.session_id = ?1 ORDER BY r.stable_key, e.uploaded_at";
    }();
    KV_ASSIGN(auto stmt, db::Stmt::prepare(conn, sql));
    stmt.bind(1, session_id);
    return db::collect_rows(stmt, read_session_evidence_row);
}

}  // namespace kestrova::evidence
