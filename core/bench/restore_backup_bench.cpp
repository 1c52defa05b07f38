// A whole restore of a backup whose 1,000 evidence files (4 KiB photos of 5 sessions)
// replace the data folder's own at the same paths, its database included, with the
// evidence folder in the data folder or linked to a folder beside it; against `unzip -o`
// of the same archive over the data folder and `sync` of the files it wrote.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "backup/backup_zip.h"
#include "backup/restore_backup.h"
#include "bench_support.h"
#include "evidence/evidence_copy.h"

namespace {

using namespace kestrova;
using bench::BenchFolder;
using bench::run_tool;
namespace fs = std::filesystem;

constexpr int kRequirementsPerSession = 100;
constexpr int kFilesPerRequirement = 2;
constexpr int kEvidenceFiles = 1000;
constexpr size_t kFileBytes = 4u << 10;
constexpr auto kCopy = fs::copy_options::recursive | fs::copy_options::copy_symlinks;

enum class Evidence { InDataFolder, Linked };

int requirement_of(int file) { return file / kFilesPerRequirement; }
int session_of(int file) { return requirement_of(file) / kRequirementsPerSession + 1; }

// Below the evidence folder: session / requirement folder / "<evidence id>.jpg".
fs::path evidence_path(int file) {
    return fs::path("s" + std::to_string(session_of(file))) / ("VN__K__" + std::to_string(requirement_of(file))) /
           ("e" + std::to_string(file) + ".jpg");
}

// The file's bytes in the backup, or in the data folder's old state.
std::string content(int file, bool in_backup) {
    std::mt19937_64 random(static_cast<uint64_t>(2 * file + (in_backup ? 0 : 1)));
    std::string out(kFileBytes, '\0');
    for (size_t i = 0; i < kFileBytes; i += 8) {
        const uint64_t word = random();
        std::memcpy(out.data() + i, &word, 8);
    }
    return out;
}

// The sessions, one answer per requirement folder and one evidence row per file, hashed
// as the backup holds it.
std::string seed_sql(const fs::path& evidence) {
    std::string sql =
        "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < " +
        std::to_string(session_of(kEvidenceFiles - 1)) +
        ") INSERT INTO sessions (id, name, period_label, created_at, updated_at) SELECT 's' || i, 'Kiểm tra ' || i,"
        " '2026', '2026-01-01T00:00:00Z', '2026-01-01T00:00:00Z' FROM s;"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(requirement_of(kEvidenceFiles - 1)) +
        ") INSERT INTO responses (id, session_id, stable_key, response, updated_at) SELECT 'r' || i,"
        " 's' || (i / " + std::to_string(kRequirementsPerSession) + " + 1), 'VN::K::' || i, 'PASS',"
        " '2026-01-01T00:00:00Z' FROM n;"
        "INSERT INTO evidence (id, response_id, file_name, file_path, file_hash, uploaded_at) VALUES ";
    for (int file = 0; file < kEvidenceFiles; ++file) {
        sql += file == 0 ? "(" : ",(";
        sql += "'e" + std::to_string(file) + "', 'r" + std::to_string(requirement_of(file)) + "', 'ảnh " +
               std::to_string(file) + ".jpg', '" + (evidence / evidence_path(file)).string() + "', '" +
               evidence::sha256_hex(content(file, true)) + "', '2026-01-01T00:00:00Z')";
    }
    return sql + ";";
}

void write_bytes(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A data folder, the backup of its new state and a copy of its old state, put back
// before each restore.
struct RestoreFolders {
    explicit RestoreFolders(Evidence where) : linked(where == Evidence::Linked) {}
    BenchFolder folder{"restore-backup"};
    const bool linked;
    fs::path evidence() const { return folder.data() / "evidence"; }
    fs::path linked_evidence() const { return folder.root / "elsewhere" / "evidence"; }
    fs::path archive() const { return folder.root / "backup.zip"; }
    fs::path old_data() const { return folder.root / "old" / "data"; }
    fs::path old_linked_evidence() const { return folder.root / "old" / "evidence"; }
};

// The database and the backup's files, backed up; then the old files over them, copied aside.
bool prepare(const RestoreFolders& folders, benchmark::State& state) {
    fs::create_directories(folders.folder.data());
    if (folders.linked) {
        fs::create_directories(folders.linked_evidence());
        fs::create_directory_symlink(folders.linked_evidence(), folders.evidence());
    }
    if (!bench::prepare_database(folders.folder, seed_sql(folders.evidence()), state)) return false;
    for (int file = 0; file < kEvidenceFiles; ++file)
        write_bytes(folders.evidence() / evidence_path(file), content(file, true));
    if (auto written = backup::write_backup_zip(folders.folder.services, folders.archive()); !written) {
        state.SkipWithError(written.error_text().c_str());
        return false;
    }
    for (int file = 0; file < kEvidenceFiles; ++file)
        write_bytes(folders.evidence() / evidence_path(file), content(file, false));
    fs::create_directories(folders.old_data().parent_path());
    fs::copy(folders.folder.data(), folders.old_data(), kCopy);
    if (folders.linked) fs::copy(folders.linked_evidence(), folders.old_linked_evidence(), kCopy);
    return true;
}

void put_back_old_state(const RestoreFolders& folders) {
    fs::remove_all(folders.folder.data());
    fs::copy(folders.old_data(), folders.folder.data(), kCopy);
    if (!folders.linked) return;
    fs::remove_all(folders.linked_evidence());
    fs::copy(folders.old_linked_evidence(), folders.linked_evidence(), kCopy);
}

bool holds_backup_files(const RestoreFolders& folders) {
    for (int file = 0; file < kEvidenceFiles; ++file)
        if (read_bytes(folders.evidence() / evidence_path(file)) != content(file, true)) return false;
    return true;
}

// The database and every evidence file, for `sync` to flush.
std::vector<std::string> sync_command(const RestoreFolders& folders) {
    std::vector<std::string> argv{"sync", folders.folder.data_db()};
    for (int file = 0; file < kEvidenceFiles; ++file) argv.push_back((folders.evidence() / evidence_path(file)).string());
    return argv;
}

void BM_UnzipSync1kEvidenceFiles(benchmark::State& state) {
    RestoreFolders folders(Evidence::InDataFolder);
    if (!prepare(folders, state)) return;
    const auto sync = sync_command(folders);
    for (auto _ : state) {
        state.PauseTiming();
        put_back_old_state(folders);
        state.ResumeTiming();
        if (!run_tool({"unzip", "-o", "-q", folders.archive().string(), "-d", folders.folder.data().string()}) ||
            !run_tool(sync))
            return state.SkipWithError("unzip or sync failed (is Debian's unzip installed?)");
    }
    if (!holds_backup_files(folders)) state.SkipWithError("unzip left other files");
}

void BM_RestoreBackup1kEvidenceFiles(benchmark::State& state, Evidence where) {
    RestoreFolders folders(where);
    if (!prepare(folders, state)) return;
    for (auto _ : state) {
        state.PauseTiming();
        put_back_old_state(folders);
        state.ResumeTiming();
        auto restored = backup::restore_backup(folders.folder.services, folders.archive());
        if (!restored) return state.SkipWithError(restored.error_text().c_str());
    }
    if (!holds_backup_files(folders)) return state.SkipWithError("the restore left other files");
    state.SetLabel("vs BM_UnzipSync1kEvidenceFiles/iterations:5");
}

}  // namespace

BENCHMARK(BM_UnzipSync1kEvidenceFiles)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_RestoreBackup1kEvidenceFiles, plain, Evidence::InDataFolder)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_RestoreBackup1kEvidenceFiles, linked, Evidence::Linked)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

BENCHMARK_MAIN();
