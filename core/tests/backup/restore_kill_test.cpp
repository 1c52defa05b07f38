// The restore killed part way, at fractions of its whole duration and just before each
// rename, link and unlink it makes. After the next start and the next open of the
// database the data folder holds the whole old data or the whole new data: the same
// files and rows as one of them, every evidence file with its row, a database that passes
// its integrity check, nothing outside the data folder and no staging folder left.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "backup/backup_work.h"
#include "backup/exit_backup.h"
#include "backup/restore_backup.h"
#include "commands/open_store.h"
#include "database/swap_journal.h"
#include "kill_at_step.h"
#include "kill_child.h"
#include "restore_states.h"

using namespace kestrova;
using namespace kestrova::testing;

namespace {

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
        finished = !restore.restore_killed_before(step);
        killed += finished ? 0 : 1;
        restore.expect_old_or_new_after_the_next_open(step % 3 == 0);
    }
    EXPECT_TRUE(finished);
    // Every file of the archive is one step at least.
    EXPECT_GT(killed, 10);
    EXPECT_EQ(restore.files(), restore.new_state.files);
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
            finished = !restore.restore_killed_before(step);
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

// The restore killed at each change while its swap journal stands; then the next start's
// recovery meets a disk that fails one of its changes. That start is refused naming the
// failure, and keeps the journal; the start after it leaves the old or the new data.
class RestoreRecoveryFailingAtEveryStep : public ::testing::TestWithParam<Folders> {};

TEST_P(RestoreRecoveryFailingAtEveryStep, IsRefusedKeepingItsJournalAndTheNextStartSettlesIt) {
    Restore restore(2, 2000, GetParam());
    int refusals = 0;
    bool finished = false;
    for (int step = 1; step <= 400 && !finished; step += 2) {
        for (int failing = 1; failing <= 8; ++failing) {
            SCOPED_TRACE("restore killed before change " + std::to_string(step) + ", the start's change " +
                         std::to_string(failing) + " failing");
            finished = !restore.restore_killed_before(step);
            if (!database::swap_interrupted(restore.folder.data())) break;
            Result<db::Db> opened = error("not opened");
            const bool failed = failed_at_step(failing, [&] { opened = commands::open_store(restore.folder.env.services); });
            if (failed && !opened.ok()) {
                ++refusals;
                EXPECT_NE(opened.error_text().find("Chưa hoàn tất hay hoàn tác được lần khôi phục trước"), std::string::npos)
                    << opened.error_text();
                EXPECT_NE(opened.error_text().find("Input/output error"), std::string::npos) << opened.error_text();
                EXPECT_TRUE(database::swap_interrupted(restore.folder.data()));
            }
            restore.expect_old_or_new_after_the_next_open();
            if (!failed) break;
        }
    }
    EXPECT_TRUE(finished);
    EXPECT_GT(refusals, 10);
}

INSTANTIATE_TEST_SUITE_P(EvidenceAndTemplates, RestoreRecoveryFailingAtEveryStep,
                         ::testing::Values(Folders::Own, Folders::Linked), folders_name);

// A restore through the evidence link killed at each change while its swap journal stands;
// before the next start the user points the link at a copy of its folder, or moves the
// folder away and puts a folder of their own in its place. That start is refused naming the
// link and the folders, and changes no file; once the folder is back, the next start leaves
// the old or the new data.
TEST(RestoreKilledThenItsFolderChanged, IsRefusedUntilTheFolderIsBack) {
    const struct {
        const char* name;
        bool link_moved;  // else the folder is
    } cases[] = {{"the link pointed at a copy", true}, {"another folder put in the folder's place", false}};
    for (const auto& c : cases) {
        Restore restore(3, 2000, Folders::Linked);
        const fs::path link = restore.folder.data() / "evidence";
        const fs::path worked_in = fs::canonical(restore.linked["evidence"]);
        const fs::path other = c.link_moved ? restore.elsewhere / "evidence-copy" : worked_in;
        const fs::path moved = restore.elsewhere / "evidence-moved";
        int refusals = 0;
        bool finished = false;
        for (int step = 1; step <= 400 && !finished; ++step) {
            SCOPED_TRACE(std::string(c.name) + ", killed before change " + std::to_string(step));
            finished = !restore.restore_killed_before(step);
            if (!database::swap_interrupted(restore.folder.data())) continue;
            if (c.link_moved) {
                fs::copy(worked_in, other, fs::copy_options::recursive);
                fs::remove(link);
                fs::create_directory_symlink(other, link);
            } else {
                fs::rename(worked_in, moved);
                write_file(other / "own.jpg", "the user's");
                for (const auto& [name, content] : tree(moved))
                    if (!name.starts_with(".")) write_file(other / name, "the user's");
            }
            const auto files = restore.files();
            const auto others = tree(other);

            backup::remove_backup_leftovers(restore.folder.data());
            auto opened = commands::open_store(restore.folder.env.services);
            ASSERT_FALSE(opened.ok());
            ++refusals;
            for (const auto& named : {link, worked_in, fs::canonical(other)})
                EXPECT_NE(opened.error_text().find(named.string()), std::string::npos) << opened.error_text();
            EXPECT_TRUE(database::swap_interrupted(restore.folder.data()));
            EXPECT_EQ(restore.files(), files);
            EXPECT_EQ(tree(other), others);

            fs::remove_all(other);
            if (c.link_moved) {
                fs::remove(link);
                fs::create_directory_symlink(worked_in, link);
            } else {
                fs::rename(moved, worked_in);
            }
            restore.expect_old_or_new_after_the_next_open();
        }
        EXPECT_TRUE(finished);
        EXPECT_GT(refusals, 5);
    }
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
        other.back_to_old_state();
        finished = !killed.restore_killed_before(step);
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
        EXPECT_EQ(restore.folders(), expected.folders);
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
