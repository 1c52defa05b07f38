// A workspace import killed at any moment: after the next open the data folder holds its
// old sessions alone, or the whole import as well (sessions, answers, every evidence file
// and report), and no file without its row.
#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "base/uuid.h"
#include "kill_table.h"
#include "package/import_fixture.h"

namespace kestrova::testing {
namespace {

constexpr int kFiles = 24;

// A workspace at `prefix` whose answer K1 has kFiles evidence files.
Entries workspace(const std::string& prefix, HandWorkspace w = {}) {
    const std::string at = prefix.empty() ? "" : prefix + "/";
    w.evidence_files = "[";
    Entries files;
    for (int i = 0; i < kFiles; ++i) {
        const std::string zip_path = at + "Evidence/Requirement_K1/" + std::to_string(i) + ".pdf";
        w.evidence_files += std::string(i ? "," : "") + R"({"stable_key":"K1","zip_path":")" + zip_path +
                            R"(","display_name":")" + std::to_string(i) + R"(.pdf","file_hash":""})";
        files.emplace_back(zip_path, large_bytes(2 << 20, i));  // different for each file, cheap to pack
    }
    w.evidence_files += "]";
    Entries entries = w.entries(prefix);
    entries.insert(entries.end(), files.begin(), files.end());
    return entries;
}

Entries single() {
    Entries entries = workspace("");
    entries.emplace_back("Report.pdf", "%PDF-1.7 report");
    return entries;
}

Entries project() {
    HandWorkspace legal;
    legal.framework = "CONSTRUCTION_LEGAL";
    return project_package(workspace("legal", legal), workspace("site"), "%PDF-1.7 report");
}

struct KillCase {
    const char* archive;
    int percent;
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.archive << " at " << c.percent << "%"; }

class ImportKilled : public ImportFixture, public ::testing::WithParamInterface<KillCase> {
protected:
    void import_in_child(const std::filesystem::path& archive) {
        (void)commands::invoke_handler(table, env.services, "cmd_import_construction_workspace",
                                       commands::Payload(import_args(archive)));
    }
    void reopen() {
        auto opened = commands::open_store(env.services);
        ASSERT_TRUE(opened.ok()) << opened.error_text();
        conn.emplace(std::move(*opened));
    }
};

TEST_P(ImportKilled, LeavesTheOldSessionsOrTheWholeImport) {
    env.services.new_id = [] { return new_uuid_v4(); };  // a counter would repeat the child's ids
    const bool is_project = std::string(GetParam().archive) == "project";
    static std::map<std::string, std::string> packed;
    if (!packed.count(GetParam().archive)) packed[GetParam().archive] = zip_bytes(is_project ? project() : single());
    const auto archive = write_archive(packed[GetParam().archive]);
    // The old state: one session of its own with an evidence file.
    imported(write_archive(zip_bytes(with_report(HandWorkspace{}.entries())), "old.zip"));
    const std::string old_counts = stored_counts();
    conn.reset();  // no connection is carried across the fork

    static std::map<std::string, std::chrono::microseconds> whole;
    if (!whole.count(GetParam().archive)) {
        TempDir copy;
        std::filesystem::copy(env.data_dir(), copy.path() / "Kestrova", std::filesystem::copy_options::recursive);
        const auto original = env.services.app_data_dir;
        env.services.app_data_dir = [dir = copy.path() / "Kestrova"] { return dir; };
        whole[GetParam().archive] = child_duration([&] { import_in_child(archive); });
        env.services.app_data_dir = original;
    }
    killed_after(whole[GetParam().archive] * GetParam().percent / 100, [&] { import_in_child(archive); });
    reopen();

    EXPECT_EQ(data_folder_faults(*conn, env.data_dir()), std::vector<std::string>{});
    const std::string counts = stored_counts();
    const int sessions = is_project ? 2 : 1;
    // Old: 1 session, 2 answers, 1 evidence file and the old report; new adds each
    // workspace's session, 2 answers and kFiles evidence files, and one report.
    const std::string whole_import = std::to_string(1 + sessions) + " sessions, " + std::to_string(2 + 2 * sessions) +
                                     " answers, " + std::to_string(1 + kFiles * sessions) + " evidence, " +
                                     std::to_string(3 + kFiles * sessions) + " files";
    EXPECT_TRUE(counts == old_counts || counts == whole_import) << counts;
    // The archive imports afterwards as usual.
    imported(archive);
    EXPECT_EQ(data_folder_faults(*conn, env.data_dir()), std::vector<std::string>{});
}

std::vector<KillCase> kill_cases() {
    std::vector<KillCase> cases;
    for (const char* archive : {"workspace", "project"})
        for (int percent : {3, 15, 30, 45, 60, 75, 85, 92, 97, 100, 104}) cases.push_back({archive, percent});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AtFractionsOfItsDuration, ImportKilled, ::testing::ValuesIn(kill_cases()),
                         [](const auto& info) {
                             return std::string(info.param.archive) + "_at_" + std::to_string(info.param.percent) +
                                    "_percent";
                         });

}  // namespace
}  // namespace kestrova::testing
