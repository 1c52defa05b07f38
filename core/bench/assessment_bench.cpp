// The storing and reading commands of assessments, each against the raw SQLite
// work it cannot do without: an open, the one statement and a close.
#include "bench_support.h"

namespace {

using namespace kestrova;
using namespace kestrova::bench;

constexpr const char* kSession = "bench-session";



constexpr const char* kOneSession =
    "INSERT INTO sessions (id, name, period_label, created_at, updated_at, framework_id)"
    " VALUES ('bench-session', 'Đợt 1', '2026-07', '2026-07-01T08:00:00+00:00', '2026-07-01T08:00:00+00:00',"
    " 'ZEL_VN_AUDIT')";

// 590 answers of one session: PASS, FAIL, PARTIAL, N_A and unanswered in turn.
constexpr const char* kSessionWithAnswers =
    "INSERT INTO sessions (id, name, period_label, created_at, updated_at, framework_id)"
    " VALUES ('bench-session', 'Đợt 1', '2026-07', '2026-07-01T08:00:00+00:00', '2026-07-01T08:00:00+00:00',"
    " 'ZEL_VN_AUDIT');"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 590)"
    " INSERT INTO responses (id, session_id, stable_key, response, updated_at)"
    " SELECT 'r' || i, 'bench-session', 'VN-ZEL::ITEM::' || i,"
    " CASE i % 5 WHEN 0 THEN 'PASS' WHEN 1 THEN 'FAIL' WHEN 2 THEN 'PARTIAL' WHEN 3 THEN 'N_A' END,"
    " '2026-07-01T08:00:00+00:00' FROM n";

void BM_RawOpenInsertClose(benchmark::State& state) {
    BenchFolder folder("raw-insert");
    if (!prepare_database(folder, kOneSession, state)) return;
    run_raw(state, folder.data_db(),
            "INSERT OR REPLACE INTO responses (id, session_id, stable_key, response, notes, updated_at)"
            " VALUES ('r1', ?1, 'VN-ZEL::ITEM::1', 'FAIL', NULL, '2026-07-01T08:00:00+00:00')",
            kSession);
}

// Each save turns the answer over, so that its finding is opened and closed in turn.
void BM_SaveResponseCommand(benchmark::State& state) {
    BenchFolder folder("save-response");
    if (!prepare_database(folder, kOneSession, state)) return;
    auto table = commands::make_command_table();
    auto fail = json::parse(
        R"({"sessionId":"bench-session","stableKey":"VN-ZEL::ITEM::1","response":"FAIL","notes":"Thiếu hồ sơ"})");
    auto pass = json::parse(
        R"({"sessionId":"bench-session","stableKey":"VN-ZEL::ITEM::1","response":"PASS","notes":null})");
    bool failing = false;
    for (auto _ : state) {
        failing = !failing;
        auto reply = commands::invoke_handler(table, folder.services, "cmd_save_response",
                                              commands::Payload(failing ? *fail : *pass));
        if (!reply || !reply->ok) {
            state.SkipWithError(reply ? reply->body.c_str() : "not handled");
            break;
        }
    }
    state.SetLabel("vs BM_RawOpenInsertClose");
}

void BM_RawOpenCountClose(benchmark::State& state) {
    BenchFolder folder("raw-count");
    if (!prepare_database(folder, kSessionWithAnswers, state)) return;
    run_raw(state, folder.data_db(), "SELECT COUNT(*) FROM responses WHERE session_id = ?1", kSession);
}

void BM_SessionStatsCommand(benchmark::State& state) {
    BenchFolder folder("stats");
    if (!prepare_database(folder, kSessionWithAnswers, state)) return;
    run_command(state, folder, "cmd_session_stats", R"({"sessionId":"bench-session","catalogTotal":600})");
    state.SetLabel("vs BM_RawOpenCountClose");
}

// `sessions` sessions sharing 1,000,000 answers, each with a small context.
std::string many_sessions(int64_t sessions) {
    const std::string n = std::to_string(sessions);
    return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n +
           ")"
           " INSERT INTO sessions (id, name, period_label, created_at, updated_at, framework_id, library_id,"
           " context_snapshot_json)"
           " SELECT 's' || i, 'Đợt đánh giá ' || i, '2026-07', '2026-07-01T08:00:00+00:00',"
           " strftime('%Y-%m-%dT%H:%M:%S+00:00', '2026-01-01', '+' || (i * 37 % 100000) || ' minutes'),"
           " 'ZEL_VN_AUDIT', 'lib-1', '{\"format\":\"assessment-context-v1\",\"active_parts\":[\"ALL\"]}' FROM n;"
           "WITH RECURSIVE a(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM a WHERE i < 999999)"
           " INSERT INTO responses (id, session_id, stable_key, response, updated_at)"
           " SELECT 'r' || i, 's' || (i % " + n + " + 1), 'VN-ZEL::ITEM::' || i,"
           " CASE i % 4 WHEN 0 THEN 'PASS' WHEN 1 THEN 'FAIL' WHEN 2 THEN 'N_A' ELSE 'PARTIAL' END,"
           " '2026-07-01T08:00:00+00:00' FROM a";
}

void BM_ListSessionsCommand(benchmark::State& state) {
    BenchFolder folder("list-sessions");
    if (!prepare_database(folder, many_sessions(state.range(0)), state)) return;
    run_command(state, folder, "cmd_list_sessions", "{}");
    if (state.range(0) != 500) state.SetLabel("vs BM_ListSessionsCommand/500");
}

}  // namespace

BENCHMARK(BM_RawOpenInsertClose)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveResponseCommand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawOpenCountClose)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SessionStatsCommand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListSessionsCommand)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
