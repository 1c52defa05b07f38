#include "assessment/wizard_lineage.h"

#include "assessment/session_store.h"

namespace kestrova::assessment {

Result<int64_t> next_assessment_sequence(const db::Db& conn, const std::string& campaign_id,
                                         const std::string& framework_id) {
    KV_ASSIGN(auto stmt, db::Stmt::prepare(conn, "SELECT COALESCE(MAX(assessment_sequence), 0) + 1 FROM sessions"
                                                 " WHERE campaign_id = ?1 AND framework_id = ?2"));
    stmt.bind(1, campaign_id).bind(2, framework_id);
    KV_TRY(stmt.step());
    return stmt.integer(0);
}

Result<std::optional<Session>> latest_campaign_session(const db::Db& conn, const std::string& campaign_id,
                                                       const std::string& framework_id) {
    KV_ASSIGN(auto stmt, db::Stmt::prepare(conn, "SELECT id FROM sessions WHERE campaign_id = ?1 AND framework_id = ?2"
                                                 " ORDER BY assessment_sequence DESC, updated_at DESC LIMIT 1"));
    stmt.bind(1, campaign_id).bind(2, framework_id);
    KV_ASSIGN(bool found, stmt.step());
    if (!found) return std::optional<Session>{};
    KV_ASSIGN(auto id, stmt.text(0));
    return get_session(conn, id);
}

}  // namespace kestrova::assessment
