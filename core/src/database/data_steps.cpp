// The steps that change rows rather than the schema: the one-time rewrite of
// old answer values and the construction back-fill.
#include "assessment/construction_sync.h"
#include "assessment/response_row.h"
#include "database/schema.h"

namespace kestrova::database {
namespace {

struct Rewrite {
    const char* from;
    const char* to;
};
constexpr Rewrite kRewrites[] = {{"YES", "PASS"}, {"NO", "FAIL"}, {"NA", "N_A"}};

// A failed query counts as "not done": the rewrite is harmless on converted data.
bool rewrite_done(const db::Db& conn) {
    auto stmt = db::Stmt::prepare(conn, "SELECT COUNT(*) FROM schema_meta WHERE key = ?1");
    if (!stmt) return false;
    stmt->bind(1, kResponseUnifiedMarker);
    auto row = stmt->step();
    if (!row || !*row) return false;
    auto count = stmt->integer(0);
    return count && *count > 0;
}

Status run_bound(const db::Db& conn, const char* sql, const char* first, const char* second) {
    auto stmt = db::Stmt::prepare(conn, sql);
    if (!stmt) return stmt.take_error();
    stmt->bind(1, first).bind(2, second);
    KV_TRY(stmt->run());
    return {};
}

// Replays answers in the order they were saved, so that a later answer in a
// campaign wins over an earlier one.
constexpr const char* kConstructionAnswers =
    "SELECT r.id, r.session_id, r.stable_key, r.response, r.notes, r.updated_at,"
    " r.action_assignee, r.action_due_date, r.action_priority, r.action_notes"
    " FROM responses r JOIN sessions s ON s.id = r.session_id"
    " WHERE s.framework_id IN (?1, ?2)"
    " ORDER BY r.updated_at, r.id";

Result<assessment::ResponseRow> read_answer(const db::Stmt& stmt) {
    assessment::ResponseRow row;
    auto id = stmt.text(0);
    if (!id) return id.take_error();
    auto session_id = stmt.text(1);
    if (!session_id) return session_id.take_error();
    auto stable_key = stmt.text(2);
    if (!stable_key) return stable_key.take_error();
    auto response = stmt.opt_text(3);
    if (!response) return response.take_error();
    auto notes = stmt.opt_text(4);
    if (!notes) return notes.take_error();
    auto updated_at = stmt.text(5);
    if (!updated_at) return updated_at.take_error();
    row.id = std::move(*id);
    row.session_id = std::move(*session_id);
    row.stable_key = std::move(*stable_key);
    row.response = std::move(*response);
    row.notes = std::move(*notes);
    row.updated_at = std::move(*updated_at);
    // An unreadable plan field counts as absent.
    auto plan = [&stmt](int col) {
        auto value = stmt.opt_text(col);
        return value ? std::move(*value) : std::nullopt;
    };
    row.action_assignee = plan(6);
    row.action_due_date = plan(7);
    row.action_priority = plan(8);
    row.action_notes = plan(9);
    return row;
}

}  // namespace

Status unify_response_values(db::Db& conn) {
    if (rewrite_done(conn)) return {};
    for (const auto& r : kRewrites)
        KV_TRY(run_bound(conn, "UPDATE responses SET response = ?2 WHERE response = ?1", r.from, r.to));
    return run_bound(conn, "INSERT OR REPLACE INTO schema_meta (key, value) VALUES (?1, ?2)", kResponseUnifiedMarker,
                     "1");
}

Result<int64_t> count_construction_findings(const db::Db& conn) {
    return db::query_count(conn, "SELECT COUNT(*) FROM construction_findings");
}

Status backfill_construction_findings(const db::Db& conn, const Services& services) {
    auto stmt = db::Stmt::prepare(conn, kConstructionAnswers);
    if (!stmt) return stmt.take_error();
    stmt->bind(1, assessment::kConstructionLegal).bind(2, assessment::kConstructionSite);
    while (true) {
        auto more = stmt->step();
        if (!more) return more.take_error();
        if (!*more) return {};
        auto answer = read_answer(*stmt);
        if (!answer) return answer.take_error();
        KV_TRY(assessment::sync_construction_finding(conn, services, answer->session_id, *answer));
    }
}

}  // namespace kestrova::database
