#include "assessment/trends.h"

#include "assessment/session.h"
#include "assessment/session_stats.h"

namespace kestrova::assessment {
namespace {

// The few columns a point needs: a session's snapshot columns can be large.
constexpr const char* kSessionsOldestFirst =
    "SELECT id, name, period_label, status, closed_at, updated_at FROM sessions ORDER BY updated_at";

constexpr const char* kCampaignSessions =
    "SELECT id, name, assessment_kind, assessment_sequence, lifecycle_status, status, updated_at FROM sessions"
    " WHERE campaign_id = ?1 AND framework_id = ?2 ORDER BY assessment_sequence, updated_at";

Result<SessionTrendPoint> session_point(const db::Db& conn, const db::Stmt& row, int64_t catalog_total) {
    SessionTrendPoint point;
    KV_ASSIGN(point.session_id, row.text(0));
    KV_ASSIGN(point.name, row.text(1));
    KV_ASSIGN(point.period_label, row.text(2));
    KV_ASSIGN(point.status, row.text(3));
    // Read as the session list reads it: a value that is not text counts as none.
    if (auto closed_at = row.opt_text(4)) point.closed_at = std::move(*closed_at);
    KV_ASSIGN(point.updated_at, row.text(5));
    KV_ASSIGN(auto stats, session_stats(conn, point.session_id, catalog_total));
    point.compliance_pct = stats.compliance_pct;
    point.pass_count = stats.pass_count;
    point.applicable_count = stats.pass_count + stats.fail_count;
    return point;
}

Result<CampaignTrendPoint> campaign_point(const db::Db& conn, const db::Stmt& row, int64_t catalog_total) {
    CampaignTrendPoint point;
    KV_ASSIGN(point.session_id, row.text(0));
    KV_ASSIGN(point.name, row.text(1));
    KV_ASSIGN(auto kind, row.opt_text(2));
    KV_ASSIGN(auto sequence, row.opt_integer(3));
    KV_ASSIGN(auto lifecycle, row.opt_text(4));
    KV_ASSIGN(point.status, row.text(5));
    KV_ASSIGN(point.updated_at, row.text(6));
    point.assessment_kind = kind.value_or("baseline");
    point.assessment_sequence = sequence.value_or(1);
    point.lifecycle_status = lifecycle.value_or(kSessionInProgress);
    KV_ASSIGN(auto stats, session_stats(conn, point.session_id, catalog_total));
    point.compliance_pct = stats.compliance_pct;
    point.yes_count = stats.yes_count;
    point.fail_count = stats.fail_count;
    return point;
}

template <class Point, class Reader>
Result<std::vector<Point>> read_points(const db::Db& conn, db::Stmt& stmt, int64_t catalog_total, Reader read) {
    return db::collect_rows(stmt, [&](const db::Stmt& row) -> Result<Point> { return read(conn, row, catalog_total); });
}

}  // namespace

Result<std::vector<SessionTrendPoint>> list_session_trends(const db::Db& conn, int64_t catalog_total) {
    KV_ASSIGN(auto stmt, db::Stmt::prepare(conn, kSessionsOldestFirst));
    return read_points<SessionTrendPoint>(conn, stmt, catalog_total, session_point);
}

Result<std::vector<CampaignTrendPoint>> list_campaign_assessment_trends(const db::Db& conn,
                                                                        const std::string& campaign_id,
                                                                        const std::string& framework_id,
                                                                        int64_t catalog_total) {
    KV_ASSIGN(auto stmt, db::Stmt::prepare(conn, kCampaignSessions));
    stmt.bind(1, campaign_id).bind(2, framework_id);
    return read_points<CampaignTrendPoint>(conn, stmt, catalog_total, campaign_point);
}

}  // namespace kestrova::assessment
