// The restore killed part way, at fractions of its whole duration and just before each
// rename, link and unlink it makes. After the next start and the next open of the
// database the data folder holds the whole old data or the whole new data: the same
// files and rows as one of them, every evidence file with its row, a database that passes
// its integrity check, nothing outside the data folder and no staging folder left.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <random>
#include <set>
#include <thread>

#include "backup/backup_work.h"
#include "backup/exit_backup.h"
#include "backup/restore_backup.h"
#include "backup_fixture.h"
#include "commands/open_store.h"
#include "database/swap_journal.h"
#include "kill_at_step.h"
#include "kill_child.h"

using namespace kestrova;
using namespace kestrova::testing;

namespace {

std::string random_bytes(int i, size_t size) {
    std::string bytes(size, '\0');
    std::mt19937_64 random(static_cast<uint64_t>(i));
    for (auto& b : bytes) b = static_cast<char>(random());
    return bytes;
}

// What one state of the data folder holds.
struct State {
    std::map<std::string, std::string> files;  // without the database's own files
    std::vector<std::string> rows;
};

// Where the data folder keeps its evidence and templates: in itself, or in folders
// elsewhere that its links point to.
enum class Folders { Own, Linked };

// The old state is the seeded data folder; the new one adds a session whose answer has
// `extra` evidence files, and is restored from its backup.
class Restore {
public:
    // Linked folders lie on `disk`, named after this data folder's own temporary folder,
    // when it is given; else in a folder "elsewhere" of its own.
    Restore(int extra, size_t size, Folders folders = Folders::Own, const fs::path& disk = {}) {
        if (folders == Folders::Linked) {
            fs::create_directories(folder.data());
            for (const char* name : {"evidence", "templates"}) {
                const fs::path target =
                    disk.empty() ? elsewhere / name : disk / (folder.root().filename().string() + "-" + name);
                fs::create_directories(target);
                fs::create_directory_symlink(target, folder.data() / name);
                linked[name] = target;
            }
        }
        folder.seed();
        old_state = state();
        fs::copy(folder.data(), old_copy, kCopy);
        fs::create_directories(old_elsewhere);
        for (const auto& [name, target] : linked) fs::copy(target, old_elsewhere / name, kCopy);
        auto session = folder.ok("cmd_create_session", {{"name", json::Value("Lần 2")}, {"periodLabel", json::Value("2027")}});
        auto answer = folder.ok("cmd_save_response", {{"sessionId", json::Value(session.find("id")->as_string())},
                                                      {"stableKey", json::Value("VN::C::1")},
                                                      {"response", json::Value("FAIL")}});
        for (int i = 0; i < extra; ++i) {
            const auto source = folder.root() / ("scan-" + std::to_string(i) + ".pdf");
            write_file(source, random_bytes(i, size));
            folder.ok("cmd_attach_evidence", {{"responseId", json::Value(answer.find("id")->as_string())},
                                              {"sourcePath", json::Value(source.string())}});
        }
        folder.ok("cmd_create_backup", {{"destPath", json::Value(archive.string())}});
        new_state = state();
    }

    void back_to_old_state() const {
        fs::remove_all(folder.data());
        fs::copy(old_copy, folder.data(), kCopy);
        for (const auto& [name, target] : linked) {
            fs::remove_all(target);
            fs::copy(old_elsewhere / name, target, kCopy);
        }
    }

    void restore_in_child() const {
        ::setenv("TMPDIR", outside.c_str(), 1);
        static_cast<void>(backup::restore_backup(folder.env.services, archive));
    }

    // What a kill left, as the next start and the next open of the database see it; with
    // `exit_backup_first`, an exit backup comes before the open and must not find it half done.
    void expect_old_or_new_after_the_next_open(bool exit_backup_first = false) {
        backup::remove_backup_leftovers(folder.data());
        if (exit_backup_first) {
            ASSERT_TRUE(backup::write_exit_backup(folder.env.services).ok());
            EXPECT_TRUE(is_old_or_new());
        }
        {
            auto opened = commands::open_store(folder.env.services);
            ASSERT_TRUE(opened.ok()) << opened.error_text();
            auto verdict = db::Stmt::prepare(*opened, "PRAGMA integrity_check");
            ASSERT_TRUE(verdict.ok() && *verdict->step());
            EXPECT_EQ(*verdict->text(0), "ok");
        }
        EXPECT_TRUE(is_old_or_new());
        EXPECT_EQ(evidence_files(), evidence_rows());
        EXPECT_TRUE(tree(outside).empty());
        EXPECT_TRUE(fs::is_empty(folder.data() / ".backup-work"));
        EXPECT_EQ(staging_beside_linked_folders(), std::set<std::string>{});
    }

    // A start and an end of the program that restores nothing.
    void start_and_end() const {
        backup::prepare_backup_work(folder.data());
        ASSERT_TRUE(commands::open_store(folder.env.services).ok());
        ASSERT_TRUE(backup::write_exit_backup(folder.env.services).ok());
    }

    static constexpr auto kCopy = fs::copy_options::recursive | fs::copy_options::copy_symlinks;
    DataFolder folder;
    const fs::path elsewhere = folder.root() / "elsewhere";
    const fs::path old_copy = folder.root() / "old-copy";
    const fs::path old_elsewhere = folder.root() / "old-elsewhere";
    const fs::path archive = folder.root() / "new.zip";
    const fs::path outside = folder.root() / "tmp";
    std::map<std::string, fs::path> linked;  // link name -> the folder it points to
    State old_state;
    State new_state;

    // The data folder's files and those of the folders its links point to.
    std::map<std::string, std::string> files() const {
        auto files = folder.files();
        for (const auto& [link, target] : linked)
            for (auto& [name, content] : tree(target)) files["elsewhere/" + link + "/" + name] = content;
        return files;
    }

    // The restore's staging folders beside the folders the links point to.
    std::set<std::string> staging_beside_linked_folders() const {
        std::set<std::string> found;
        for (const auto& [link, target] : linked)
            for (const auto& item : fs::directory_iterator(target.parent_path()))
                if (item.path().filename().string().starts_with(".kestrova-restore-")) found.insert(item.path().string());
        return found;
    }

    bool is_old_or_new() const {
        const State now = state();
        return (now.files == old_state.files && now.rows == old_state.rows) ||
               (now.files == new_state.files && now.rows == new_state.rows);
    }

private:
    State state() const {
        fs::create_directories(outside);
        return State{files(), database_rows(folder.data() / "data.db")};
    }
    std::set<std::string> evidence_files() const {
        std::set<std::string> paths;
        for (const auto& [name, content] : tree(folder.data() / "evidence"))
            paths.insert((folder.data() / "evidence" / name).string());
        return paths;
    }
    std::set<std::string> evidence_rows() const {
        std::set<std::string> paths;
        auto db = db::Db::open(folder.data() / "data.db");
        auto rows = db::Stmt::prepare(*db, "SELECT file_path FROM evidence");
        while (*rows->step()) paths.insert(*rows->text(0));
        return paths;
    }
};

class RestoreKilledAtAFraction : public ::testing::TestWithParam<int> {};

TEST_P(RestoreKilledAtAFraction, LeavesTheOldOrTheNewDataAfterTheNextOpen) {
    Restore restore(40, 150'000);
    restore.back_to_old_state();
    const auto whole = child_duration([&] { restore.restore_in_child(); });
    restore.back_to_old_state();
    killed_after(whole * GetParam() / 100, [&] { restore.restore_in_child(); });
    restore.expect_old_or_new_after_the_next_open();
}

INSTANTIATE_TEST_SUITE_P(AtFractionsOfItsDuration, RestoreKilledAtAFraction, ::testing::Values(5, 25, 50, 75, 90, 97, 99),
                         [](const auto& info) { return "at_" + std::to_string(info.param) + "_percent"; });

class RestoreKilledAtEveryStep : public ::testing::TestWithParam<Folders> {};

TEST_P(RestoreKilledAtEveryStep, LeavesTheOldOrTheNewDataAfterTheNextOpen) {
    Restore restore(3, 2000, GetParam());
    int killed = 0;
    bool finished = false;
    for (int step = 1; step <= 400 && !finished; ++step) {
        SCOPED_TRACE("killed before change " + std::to_string(step));
        restore.back_to_old_state();
        finished = !killed_before_step(step, [&] { restore.restore_in_child(); });
        killed += finished ? 0 : 1;
        restore.expect_old_or_new_after_the_next_open(step % 3 == 0);
    }
    EXPECT_TRUE(finished);
    // Every file of the archive is one step at least.
    EXPECT_GT(killed, 10);
    EXPECT_EQ(restore.files(), restore.new_state.files);
}

std::string folders_name(const ::testing::TestParamInfo<Folders>& info) {
    return info.param == Folders::Own ? "in_the_data_folder" : "in_linked_folders";
}

INSTANTIATE_TEST_SUITE_P(EvidenceAndTemplates, RestoreKilledAtEveryStep, ::testing::Values(Folders::Own, Folders::Linked),
                         folders_name);

// The restore killed at each change while its swap journal stands; then every start that
// finishes or undoes it killed again after its first changes (kill, start, kill, start …),
// so that each of its steps runs again after a kill, until one start removes the journal.
// After the next start the data folder holds the whole old or the whole new data, every
// file with its content.
class RestoreRecoveryKilledAgainAndAgain : public ::testing::TestWithParam<Folders> {};

TEST_P(RestoreRecoveryKilledAgainAndAgain, LeavesTheOldOrTheNewDataAfterTheNextOpen) {
    Restore restore(3, 2000, GetParam());
    int swaps_cut_short = 0;
    bool finished = false;
    for (int step = 1; step <= 400 && !finished; ++step) {
        for (int changes_per_start : {1, 2}) {
            SCOPED_TRACE("restore killed before change " + std::to_string(step) + ", each start after " +
                         std::to_string(changes_per_start) + " of its own");
            restore.back_to_old_state();
            finished = !killed_before_step(step, [&] { restore.restore_in_child(); });
            if (!database::swap_interrupted(restore.folder.data())) continue;
            swaps_cut_short += changes_per_start == 1 ? 1 : 0;
            for (int starts = 0; starts < 400 && database::swap_interrupted(restore.folder.data()); ++starts)
                killed_before_step(changes_per_start + 1, [&] {
                    backup::remove_backup_leftovers(restore.folder.data());
                    static_cast<void>(commands::open_store(restore.folder.env.services));
                });
            restore.expect_old_or_new_after_the_next_open();
        }
    }
    EXPECT_TRUE(finished);
    EXPECT_GT(swaps_cut_short, 10);
}

INSTANTIATE_TEST_SUITE_P(EvidenceAndTemplates, RestoreRecoveryKilledAgainAndAgain,
                         ::testing::Values(Folders::Own, Folders::Linked), folders_name);

// A restore through the evidence link killed at each change while its swap journal stands;
// before the next start the user points the link at a copy of its folder. That start is
// refused naming the link and both folders, and changes no file; once the link is back,
// the next start leaves the old or the new data.
TEST(RestoreKilledThenItsLinkPointedElsewhere, IsRefusedUntilTheLinkIsBack) {
    Restore restore(3, 2000, Folders::Linked);
    const fs::path link = restore.folder.data() / "evidence";
    const fs::path worked_in = fs::canonical(restore.linked["evidence"]);
    const fs::path copy = restore.elsewhere / "evidence-copy";
    int refusals = 0;
    bool finished = false;
    for (int step = 1; step <= 400 && !finished; ++step) {
        SCOPED_TRACE("killed before change " + std::to_string(step));
        restore.back_to_old_state();
        finished = !killed_before_step(step, [&] { restore.restore_in_child(); });
        if (!database::swap_interrupted(restore.folder.data())) continue;
        fs::copy(worked_in, copy, fs::copy_options::recursive);
        fs::remove(link);
        fs::create_directory_symlink(copy, link);
        const auto files = restore.files();
        const auto copied = tree(copy);

        backup::remove_backup_leftovers(restore.folder.data());
        auto opened = commands::open_store(restore.folder.env.services);
        ASSERT_FALSE(opened.ok());
        ++refusals;
        for (const auto& named : {link, worked_in, fs::canonical(copy)})
            EXPECT_NE(opened.error_text().find(named.string()), std::string::npos) << opened.error_text();
        EXPECT_TRUE(database::swap_interrupted(restore.folder.data()));
        EXPECT_EQ(restore.files(), files);
        EXPECT_EQ(tree(copy), copied);

        fs::remove(link);
        fs::create_directory_symlink(worked_in, link);
        fs::remove_all(copy);
        restore.expect_old_or_new_after_the_next_open();
    }
    EXPECT_TRUE(finished);
    EXPECT_GT(refusals, 5);
}

// Two data folders whose evidence and templates folders lie side by side on one disk, as
// two users' might on a shared disk. One is killed at every step of its restore; before
// its next start the other starts and ends, or restores a backup of its own. Neither takes
// the other's staging folders: the first is then wholly old or wholly new, and the other
// as it should be.
enum class Other { Starts, Restores };

class RestoreKilledBesideAnotherDataFolder : public ::testing::TestWithParam<Other> {};

TEST_P(RestoreKilledBesideAnotherDataFolder, LeavesTheOldOrTheNewDataWhateverTheOtherDoes) {
    TempDir disk;
    Restore killed(3, 2000, Folders::Linked, disk.path());
    Restore other(2, 3000, Folders::Linked, disk.path());
    int kills = 0;
    bool finished = false;
    for (int step = 1; step <= 400 && !finished; ++step) {
        SCOPED_TRACE("killed before change " + std::to_string(step));
        killed.back_to_old_state();
        other.back_to_old_state();
        finished = !killed_before_step(step, [&] { killed.restore_in_child(); });
        kills += finished ? 0 : 1;
        if (GetParam() == Other::Starts) {
            other.start_and_end();
            EXPECT_EQ(other.files(), other.old_state.files);
        } else {
            const auto restored = backup::restore_backup(other.folder.env.services, other.archive);
            ASSERT_TRUE(restored.ok()) << restored.error_text();
            EXPECT_EQ(other.files(), other.new_state.files);
        }
        killed.expect_old_or_new_after_the_next_open();
    }
    EXPECT_TRUE(finished);
    EXPECT_GT(kills, 10);
}

INSTANTIATE_TEST_SUITE_P(OnOneDisk, RestoreKilledBesideAnotherDataFolder, ::testing::Values(Other::Starts, Other::Restores),
                         [](const auto& info) { return info.param == Other::Starts ? "other_starts" : "other_restores"; });

// A disk that fails one change part way: the restore either fails and has put every
// file back, or it succeeds; what a failed clean-up leaves goes at the next start or open.
class RestoreFailingAtEveryStep : public ::testing::TestWithParam<Folders> {};

TEST_P(RestoreFailingAtEveryStep, FailsWithTheOldDataOrSucceedsWithTheNew) {
    Restore restore(3, 2000, GetParam());
    int failed = 0;
    bool finished = false;
    for (int step = 1; step <= 400 && !finished; ++step) {
        SCOPED_TRACE("failing change " + std::to_string(step));
        restore.back_to_old_state();
        Status restored;
        finished = !failed_at_step(step, [&] { restored = backup::restore_backup(restore.folder.env.services, restore.archive); });
        failed += restored ? 0 : 1;
        backup::remove_backup_leftovers(restore.folder.data());
        ASSERT_TRUE(commands::open_store(restore.folder.env.services).ok());
        EXPECT_TRUE(fs::is_empty(restore.folder.data() / ".backup-work"));
        const auto& expected = restored ? restore.new_state : restore.old_state;
        EXPECT_EQ(restore.files(), expected.files);
        EXPECT_EQ(database_rows(restore.folder.data() / "data.db"), expected.rows);
    }
    EXPECT_TRUE(finished);
    EXPECT_GT(failed, 10);
}

INSTANTIATE_TEST_SUITE_P(EvidenceAndTemplates, RestoreFailingAtEveryStep, ::testing::Values(Folders::Own, Folders::Linked),
                         folders_name);

// An open in another process while a restore runs its swap waits for the swap to end,
// rather than taking it for one that a kill cut short.
TEST(RestoreInAnotherProcess, AnOpenWaitsForItsSwapAndFindsTheNewData) {
    Restore restore(3, 2000);
    restore.back_to_old_state();
    const pid_t child = stopped_before_change_of("data.db", [&] { restore.restore_in_child(); });
    ASSERT_GT(child, 0);
    std::atomic<bool> opened{false};
    std::thread open([&] {
        auto db = commands::open_store(restore.folder.env.services);
        EXPECT_TRUE(db.ok()) << db.error_text();
        opened = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(opened);
    ::kill(child, SIGCONT);
    int status = 0;
    ::waitpid(child, &status, 0);
    open.join();
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(restore.files(), restore.new_state.files);
    EXPECT_EQ(database_rows(restore.folder.data() / "data.db"), restore.new_state.rows);
}

}  // namespace
