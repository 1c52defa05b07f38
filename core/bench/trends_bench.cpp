// The compliance trend over all sessions, at 500 and 5,000 sessions sharing
// 1,000,000 answers, against one raw pass over every answer's value.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "base/uuid.h"
#include "commands/command_table.h"
#include "database/open_database.h"
#include "json/reader.h"
#include "lib/system_services.h"

namespace {

using namespace kestrova;

struct BenchFolder {
    std::filesystem::path root;
    Services services;
    explicit BenchFolder(const char* name)
        : root(std::filesystem::temp_directory_path() / ("kestrova-bench-" + std::string(name) + "-" + new_uuid_v4())) {
        std::filesystem::create_directories(root);
        services = system_services();
        services.app_data_dir = [dir = root / "Kestrova"] { return dir; };
    }
    ~BenchFolder() { std::filesystem::remove_all(root); }
    std::string data_db() const { return (root / "Kestrova" / "data.db").string(); }
};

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

bool prepare_database(const BenchFolder& folder, int64_t sessions, benchmark::State& state) {
    auto db = database::open_database(folder.services);
    if (!db) {
        state.SkipWithError(db.error_text().c_str());
        return false;
    }
    if (auto done = db->exec_script(many_sessions(sessions).c_str()); !done) {
        state.SkipWithError(done.error_text().c_str());
        return false;
    }
    return true;
}

// An open, one read of every answer's session and value, and a close.
void BM_RawOpenReadAllAnswersClose(benchmark::State& state) {
    BenchFolder folder("raw-answers");
    if (!prepare_database(folder, state.range(0), state)) return;
    for (auto _ : state) {
        sqlite3* h = nullptr;
        sqlite3_open_v2(folder.data_db().c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(h, "SELECT session_id, response FROM responses", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(stmt, 1));
        sqlite3_finalize(stmt);
        sqlite3_close(h);
    }
}

void BM_SessionTrendsCommand(benchmark::State& state) {
    BenchFolder folder("session-trends");
    if (!prepare_database(folder, state.range(0), state)) return;
    auto table = commands::make_command_table();
    auto payload = json::parse(R"({"catalogTotal":100})");
    for (auto _ : state) {
        auto reply = commands::invoke_handler(table, folder.services, "cmd_list_session_trends",
                                              commands::Payload(*payload));
        if (!reply || !reply->ok) {
            state.SkipWithError(reply ? reply->body.c_str() : "not handled");
            break;
        }
        benchmark::DoNotOptimize(reply->body.data());
    }
    state.SetLabel(state.range(0) == 500 ? "vs BM_RawOpenReadAllAnswersClose/500"
                                         : "vs BM_SessionTrendsCommand/500");
}

}  // namespace

BENCHMARK(BM_RawOpenReadAllAnswersClose)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SessionTrendsCommand)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
