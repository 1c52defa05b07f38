#include "assessment/finding_sync.h"

#include "assessment/construction_sync.h"

namespace kestrova::assessment {
namespace {

// Runs `step` in a savepoint kept only when the step succeeds.
template <class Step>
Status in_savepoint(const db::Db& conn, Step&& step) {
    KV_ASSIGN(auto savepoint, db::Tx::begin(conn));
    KV_TRY(step());
    return savepoint.commit();
}

Result<std::optional<std::string>> session_campaign(const db::Db& conn, const std::string& session_id) {
    return db::query_opt_text(conn, "SELECT campaign_id FROM sessions WHERE id = ?1", session_id);
}

// A failing answer opens the finding of its session and key, or reopens it;
// a closed finding keeps where it was closed and when it was first opened.
Status open_finding(const db::Db& conn, const Services& services, const ResponseRow& answer,
                    const std::optional<std::string>& campaign_id) {
    KV_ASSIGN(auto stmt, db::Stmt::prepare(
                             conn,
                             "INSERT INTO findings (id, session_id, response_id, stable_key, response_value, status,"
                             " campaign_id, origin_session_id, created_at, updated_at)"
                             " VALUES (?1, ?2, ?3, ?4, ?5, 'OPEN', ?6, ?2, ?7, ?7)"
                             " ON CONFLICT (session_id, stable_key) DO UPDATE SET response_value = excluded.response_value,"
                             " response_id = excluded.response_id, updated_at = excluded.updated_at, status = 'OPEN'"));
    stmt.bind(1, services.new_id())
        .bind(2, answer.session_id)
        .bind(3, answer.id)
        .bind(4, answer.stable_key)
        .bind(5, answer.response)
        .bind(6, campaign_id)
        .bind(7, answer.updated_at);
    KV_TRY(stmt.run());
    return {};
}

Status close_finding(const db::Db& conn, const ResponseRow& answer) {
    KV_ASSIGN(auto stmt, db::Stmt::prepare(conn,
                                           "UPDATE findings SET status = 'CLOSED', closed_in_session_id = ?1,"
                                           " updated_at = ?2 WHERE session_id = ?1 AND stable_key = ?3 AND status = 'OPEN'"));
    stmt.bind(1, answer.session_id).bind(2, answer.updated_at).bind(3, answer.stable_key);
    KV_TRY(stmt.run());
    return {};
}

// Only these exact values move a finding; "NO", "N_A", null and any other text leave it.
Status sync_plain_finding(const db::Db& conn, const Services& services, const ResponseRow& answer,
                          const std::optional<std::string>& campaign_id) {
    if (answer.response == "FAIL" || answer.response == "PARTIAL")
        return open_finding(conn, services, answer, campaign_id);
    if (answer.response == "PASS") return close_finding(conn, answer);
    return {};
}

}  // namespace

Status sync_findings_for_answer(const db::Db& conn, const Services& services, const ResponseRow& answer) {
    sync_findings_for_action_plan(conn, services, answer);
    KV_ASSIGN(auto campaign_id, session_campaign(conn, answer.session_id));
    (void)in_savepoint(conn, [&] { return sync_plain_finding(conn, services, answer, campaign_id); });
    return {};
}

void sync_findings_for_action_plan(const db::Db& conn, const Services& services, const ResponseRow& answer) {
    (void)in_savepoint(conn, [&] { return sync_construction_finding(conn, services, answer.session_id, answer); });
}

}  // namespace kestrova::assessment
