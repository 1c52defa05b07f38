// The restore killed part way, at fractions of its whole duration and just before each
// rename, link and unlink it makes. After the next start and the next open of the
// database the data folder holds the whole old data or the whole new data: the same
// files and rows as one of them, every evidence file with its row, a database that passes
// its integrity check, nothing outside the data folder and no staging folder left.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <optional>
#include <thread>
#include <tuple>
#include <vector>

#include "backup/backup_work.h"
#include "backup/exit_backup.h"
#include "backup/restore_backup.h"
#include "commands/open_store.h"
#include "database/swap_journal.h"
#include "disk_entries.h"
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
// so that each of its steps runs again after a kill, until one start removes the journal
// or changes nothing. After the next start the data folder holds the whole old or the
// whole new data, every file with its content.
class RestoreRecoveryKilledAgainAndAgain : public ::testing::TestWithParam<Folders> {};

// Starts, each killed just before its change `changes + 1`, until one removes the journal.
// A start that leaves every entry below the test's folder as it found it would run again
// the same to the same kill, and so would every start after it: the starts end there.
void starts_killed_after(const Restore& restore, int changes) {
    auto found = disk_entries(restore.folder.root());
    for (int starts = 0; starts < 400 && database::swap_interrupted(restore.folder.data()); ++starts) {
        killed_before_step(changes + 1, [&] {
            backup::remove_backup_leftovers(restore.folder.data());
            static_cast<void>(commands::open_store(restore.folder.env.services));
        });
        auto left = disk_entries(restore.folder.root());
        if (left == found) return;
        found = std::move(left);
    }
}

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
            starts_killed_after(restore, changes_per_start);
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
// two users' might on a shared disk, or whose links lead to the very same folders. One is
// killed at every step of its restore; before its next start the other starts and ends, or
// restores a backup of its own. Neither takes the other's staging folders or marks: the
// first is then wholly old or wholly new, and the other as it should be.
enum class Other { Starts, Restores };
enum class TheirFolders { SideBySide, TheSame };

// A data folder whose evidence and templates links lead to the folders of `restore`'s, with
// a backup of its own that puts one file there.
struct SharingDataFolder {
    explicit SharingDataFolder(const Restore& restore) {
        fs::create_directories(folder.data());
        for (const auto& [name, target] : restore.linked) fs::create_directory_symlink(target, folder.data() / name);
        write_file(folder.data() / "data.db", database_bytes(folder.root(), "other"));
        write_file(archive, archive_bytes(folder.root(), {{"data.db", database_bytes(folder.root(), "restored")},
                                                          {"evidence/of the other data folder.pdf", "other's"}}));
    }
    DataFolder folder;
    const fs::path archive = folder.root() / "own.zip";
};

class RestoreKilledBesideAnotherDataFolder : public ::testing::TestWithParam<std::tuple<Other, TheirFolders>> {};

TEST_P(RestoreKilledBesideAnotherDataFolder, LeavesTheOldOrTheNewDataWhateverTheOtherDoes) {
    const auto [does, folders] = GetParam();
    TempDir disk;
    Restore killed(3, 2000, Folders::Linked, disk.path());
    std::optional<Restore> beside;
    std::optional<SharingDataFolder> sharing;
    if (folders == TheirFolders::SideBySide) beside.emplace(2, 3000, Folders::Linked, disk.path());
    else sharing.emplace(killed);
    int kills = 0;
    bool finished = false;
    for (int step = 1; step <= 400 && !finished; ++step) {
        SCOPED_TRACE("killed before change " + std::to_string(step));
        if (beside) beside->back_to_old_state();
        finished = !killed.restore_killed_before(step);
        kills += finished ? 0 : 1;
        if (beside && does == Other::Starts) {
            beside->start_and_end();
            EXPECT_EQ(beside->files(), beside->old_state.files);
        } else if (beside) {
            const auto restored = backup::restore_backup(beside->folder.env.services, beside->archive);
            ASSERT_TRUE(restored.ok()) << restored.error_text();
            EXPECT_EQ(beside->files(), beside->new_state.files);
        } else if (does == Other::Starts) {
            backup::prepare_backup_work(sharing->folder.data());
            ASSERT_TRUE(commands::open_store(sharing->folder.env.services).ok());
            ASSERT_TRUE(backup::write_exit_backup(sharing->folder.env.services).ok());
        } else {
            const auto restored = backup::restore_backup(sharing->folder.env.services, sharing->archive);
            ASSERT_TRUE(restored.ok()) << restored.error_text();
            // Its file taken away again, so that the folders hold only the first data folder's.
            const fs::path placed = killed.linked["evidence"] / "of the other data folder.pdf";
            EXPECT_EQ(read_file(placed), "other's");
            fs::remove(placed);
        }
        killed.expect_old_or_new_after_the_next_open();
    }
    EXPECT_TRUE(finished);
    EXPECT_GT(kills, 10);
}

INSTANTIATE_TEST_SUITE_P(OnOneDisk, RestoreKilledBesideAnotherDataFolder,
                         ::testing::Combine(::testing::Values(Other::Starts, Other::Restores),
                                            ::testing::Values(TheirFolders::SideBySide, TheirFolders::TheSame)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == Other::Starts ? "other_starts"
                                                                                         : "other_restores") +
                                    (std::get<1>(info.param) == TheirFolders::SideBySide ? "_side_by_side"
                                                                                          : "_in_the_same_folders");
                         });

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

// A flush that fails once the restored database is in place: the restore says that the
// data is restored but not yet wholly on the disk, and keeps its journal; the next open
// flushes again and finds the new data.
class RestoreWhoseFlushFailsAfterItsCommit : public ::testing::TestWithParam<Folders> {};

TEST_P(RestoreWhoseFlushFailsAfterItsCommit, SaysTheDataIsRestoredAndTheNextOpenFlushesIt) {
    Restore restore(2, 2000, GetParam());
    restore.back_to_old_state();
    Status restored;
    const bool committed = acted_before_change_to("data.db", [] { fail_folder_flushes(true); }, [&] {
        restored = backup::restore_backup(restore.folder.env.services, restore.archive);
    });
    fail_folder_flushes(false);
    ASSERT_TRUE(committed);
    ASSERT_FALSE(restored.ok());
    EXPECT_TRUE(restored.error_text().starts_with("Đã khôi phục dữ liệu từ bản sao lưu, nhưng chưa ghi hẳn xuống đĩa "
                                                  "được: "))
        << restored.error_text();
    EXPECT_TRUE(restored.error_text().ends_with(": Input/output error. Lần mở dữ liệu tiếp theo sẽ ghi lại cho trọn; "
                                                "hãy khắc phục lỗi ấy rồi mở lại chương trình."))
        << restored.error_text();
    EXPECT_TRUE(database::swap_interrupted(restore.folder.data()));
    restore.expect_old_or_new_after_the_next_open();
    EXPECT_EQ(restore.files(), restore.new_state.files);
    EXPECT_EQ(database_rows(restore.folder.data() / "data.db"), restore.new_state.rows);
}

INSTANTIATE_TEST_SUITE_P(EvidenceAndTemplates, RestoreWhoseFlushFailsAfterItsCommit,
                         ::testing::Values(Folders::Own, Folders::Linked), folders_name);

// A folder that the restore is to make for the new evidence comes there before the restore
// makes it (the user's own, say): the restore fails naming it, and its undo leaves that
// folder, which it did not make, beside the old data.
class RestoreWhoseFolderComesBeforeItIsMade : public ::testing::TestWithParam<Folders> {};

TEST_P(RestoreWhoseFolderComesBeforeItIsMade, FailsAndKeepsTheFolderItDidNotMake) {
    Restore restore(2, 2000, GetParam());
    const auto& before = restore.old_state.folders;
    const auto& after = restore.new_state.folders;
    std::vector<std::string> missing;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(missing));
    ASSERT_FALSE(missing.empty());
    // The outermost of them, which the swap makes first.
    const std::string first = *std::min_element(missing.begin(), missing.end(),
                                                [](const auto& a, const auto& b) { return a.size() < b.size(); });
    const fs::path folder = (first.starts_with("elsewhere/") ? restore.folder.root() : restore.folder.data()) / first;
    restore.back_to_old_state();
    Status restored;
    ASSERT_TRUE(acted_before_change_to(database::kSwapJournal, [&] { fs::create_directory(folder); }, [&] {
        restored = backup::restore_backup(restore.folder.env.services, restore.archive);
    }));
    ASSERT_FALSE(restored.ok());
    EXPECT_TRUE(restored.error_text().ends_with("/" + folder.filename().string() + ": File exists"))
        << restored.error_text();
    EXPECT_FALSE(database::swap_interrupted(restore.folder.data()));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(restore.files(), restore.old_state.files);
    auto folders = restore.old_state.folders;
    folders.insert(first);
    EXPECT_EQ(restore.folders(), folders);
    EXPECT_EQ(database_rows(restore.folder.data() / "data.db"), restore.old_state.rows);
}

INSTANTIATE_TEST_SUITE_P(EvidenceAndTemplates, RestoreWhoseFolderComesBeforeItIsMade,
                         ::testing::Values(Folders::Own, Folders::Linked), folders_name);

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
