// open_database on an up-to-date file and one complete storing command,
// each against a raw SQLite open, one INSERT and close on the same disk.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "lib/system_services.h"
#include "commands/command_table.h"
#include "database/open_database.h"
#include "json/reader.h"
#include "base/uuid.h"

namespace {

using namespace kestrova;

std::filesystem::path bench_dir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("kestrova-bench-" + std::string(name) + "-" + new_uuid_v4());
    std::filesystem::create_directories(dir);
    return dir;
}

Services services_in(const std::filesystem::path& root) {
    Services s = system_services();
    s.app_data_dir = [root] { return root / "Kestrova"; };
    return s;
}

void BM_OpenDatabaseUpToDate(benchmark::State& state) {
    auto root = bench_dir("open");
    auto services = services_in(root);
    { auto first = database::open_database(services); }
    for (auto _ : state) {
        auto db = database::open_database(services);
        if (!db) state.SkipWithError(db.error_text().c_str());
        benchmark::DoNotOptimize(db);
    }
    std::filesystem::remove_all(root);
}

void BM_SaveCompanyCommand(benchmark::State& state) {
    auto root = bench_dir("save");
    auto services = services_in(root);
    auto table = commands::make_command_table();
    auto payload = json::parse(R"({"company":{"id":"c1","name":"Công ty An Phát","industry_pack":"GENERAL"}})");
    for (auto _ : state) {
        auto reply = commands::invoke_handler(table, services, "cmd_save_company", commands::Payload(*payload));
        if (!reply || !reply->ok) state.SkipWithError("cmd_save_company failed");
    }
    std::filesystem::remove_all(root);
}

void BM_RawSqliteOpenInsertClose(benchmark::State& state) {
    auto root = bench_dir("raw");
    auto file = (root / "raw.db").string();
    {
        sqlite3* h = nullptr;
        sqlite3_open(file.c_str(), &h);
        sqlite3_exec(h, "PRAGMA journal_mode=WAL; CREATE TABLE t (id TEXT PRIMARY KEY, name TEXT)", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    for (auto _ : state) {
        sqlite3* h = nullptr;
        sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(h, "INSERT OR REPLACE INTO t VALUES ('c1', 'Công ty An Phát')", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    std::filesystem::remove_all(root);
}

BENCHMARK(BM_RawSqliteOpenInsertClose)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenDatabaseUpToDate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveCompanyCommand)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
