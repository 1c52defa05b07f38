// The compliance trend over all sessions, at 500 and 5,000 sessions sharing
// 1,000,000 answers, against one raw pass over every answer's value.
#include "bench_support.h"

namespace {

using namespace kestrova;
using namespace kestrova::bench;


// `sessions` sessions with a frozen catalog each, sharing 1,000,000 answers.
std::string many_sessions(int64_t sessions) {
    const std::string n = std::to_string(sessions);
    return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n +
           ")"
           " INSERT INTO sessions (id, name, period_label, created_at, updated_at, status, framework_id,"
           " catalog_snapshot_json)"
           " SELECT 's' || i, 'Đợt đánh giá ' || i, '2026-07', '2026-07-01T08:00:00+00:00',"
           " strftime('%Y-%m-%dT%H:%M:%S+00:00', '2026-01-01', '+' || (i * 37 % 100000) || ' minutes'),"
           " CASE i % 3 WHEN 0 THEN 'CLOSED' ELSE 'IN_PROGRESS' END, 'VN_LAW',"
           " '{\"catalog\":{\"reports\":[' || substr(replace(hex(zeroblob(500)), '00', '{\"id\":1},'), 1, 4499) ||"
           " ']}}' FROM n;"
           "WITH RECURSIVE a(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM a WHERE i < 999999)"
           " INSERT INTO responses (id, session_id, stable_key, response, updated_at)"
           " SELECT 'r' || i, 's' || (i % " + n + " + 1), 'VN-ZEL::ITEM::' || i,"
           " CASE i % 5 WHEN 0 THEN 'PASS' WHEN 1 THEN 'FAIL' WHEN 2 THEN 'N_A' WHEN 3 THEN 'PARTIAL' END,"
           " '2026-07-01T08:00:00+00:00' FROM a";
}


// An open, one read of every answer's session and value, and a close.
void BM_RawOpenReadAllAnswersClose(benchmark::State& state) {
    BenchFolder folder("raw-answers");
    if (!prepare_database(folder, many_sessions(state.range(0)), state)) return;
    run_raw(state, folder.data_db(), "SELECT response, session_id FROM responses");
}

void BM_SessionTrendsCommand(benchmark::State& state) {
    BenchFolder folder("session-trends");
    if (!prepare_database(folder, many_sessions(state.range(0)), state)) return;
    run_command(state, folder, "cmd_list_session_trends", R"({"catalogTotal":100})");
    state.SetLabel(state.range(0) == 500 ? "vs BM_RawOpenReadAllAnswersClose/500"
                                         : "vs BM_SessionTrendsCommand/500");
}

}  // namespace

BENCHMARK(BM_RawOpenReadAllAnswersClose)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SessionTrendsCommand)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
