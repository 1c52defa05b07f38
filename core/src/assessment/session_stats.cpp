#include "assessment/session_stats.h"

namespace kestrova::assessment {
namespace {

Result<int64_t> count_answers(const db::Db& conn, const char* sql, const std::string& session_id) {
    KV_ASSIGN(auto stmt, db::Stmt::prepare(conn, sql));
    stmt.bind(1, session_id);
    KV_ASSIGN(bool row, stmt.step());
    if (!row) return int64_t{0};
    return stmt.integer(0);
}

SessionStats stats_from_counts(int64_t catalog_total, int64_t pass, int64_t fail, int64_t na) {
    SessionStats stats;
    stats.total = catalog_total;
    stats.pass_count = pass;
    stats.fail_count = fail;
    stats.na_count = na;
    // Compared before subtracting, so that no total can overflow.
    const int64_t counted = pass + fail + na;
    stats.unanswered = catalog_total <= counted ? 0 : catalog_total - counted;
    const int64_t judged = pass + fail;
    stats.compliance_pct = judged > 0 ? static_cast<double>(pass) / static_cast<double>(judged) * 100.0 : 0.0;
    stats.yes_count = pass;
    stats.no_count = fail;
    return stats;
}

}  // namespace

Result<SessionStats> session_stats(const db::Db& conn, const std::string& session_id, int64_t catalog_total) {
    KV_ASSIGN(int64_t pass,
              count_answers(conn, "SELECT COUNT(*) FROM responses WHERE session_id = ?1 AND response = 'PASS'",
                            session_id));
    KV_ASSIGN(int64_t fail, count_answers(conn,
                                          "SELECT COUNT(*) FROM responses WHERE session_id = ?1"
                                          " AND response IN ('FAIL', 'PARTIAL')",
                                          session_id));
    KV_ASSIGN(int64_t na,
              count_answers(conn, "SELECT COUNT(*) FROM responses WHERE session_id = ?1 AND response = 'N_A'",
                            session_id));
    return stats_from_counts(catalog_total, pass, fail, na);
}

}  // namespace kestrova::assessment
