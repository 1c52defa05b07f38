// A restore whose evidence and templates lie on a removable exFAT disk, killed while its
// swap journal stands. Before the next start another disk stands where it was, or the same
// disk was taken out and plugged back, or the disk is pulled out during the next start.
// Each start ends with the whole old or the whole new data, or is refused with every file
// kept, and the start once the right disk is back leaves one whole state or the other.
#include <gtest/gtest.h>

#include "backup/backup_work.h"
#include "commands/open_store.h"
#include "database/swap_journal.h"
#include "kill_at_step.h"
#include "mounted_folder.h"
#include "removable_disk.h"
#include "restore_states.h"

using namespace kestrova;
using namespace kestrova::testing;

namespace {

enum class Arrangement { AnotherDiskInItsPlace, SameDiskPluggedBack, PulledDuringTheNextStart };

class RestoreOnARemovableDisk : public ::testing::TestWithParam<Arrangement> {};

// What stands on another disk at the folders' places, and is to stay as it is.
std::map<std::string, std::string> fill_another_disk(const Restore& restore) {
    for (const auto& [name, target] : restore.linked) write_file(target / "other.txt", "another disk's " + name);
    return tree(restore.linked.begin()->second.parent_path());
}

TEST_P(RestoreOnARemovableDisk, EndsWhollyOldOrNewOrIsRefusedUntilTheRightDiskIsBack) {
    TempDir place;
    const fs::path at = place.path() / "usb";
    RemovableDisk disk(place.path() / "disk.img", at, 64);
    if (!disk.failure.empty()) GTEST_SKIP() << disk.failure;
    Restore restore(3, 2000, Folders::Linked, at);
    int cut_short = 0;
    int refusals = 0;
    bool finished = false;
    for (int step = 1; step <= 400 && !finished; ++step) {
        SCOPED_TRACE("restore killed before change " + std::to_string(step));
        finished = !restore.restore_killed_before(step);
        if (!database::swap_interrupted(restore.folder.data())) continue;
        ++cut_short;
        backup::remove_backup_leftovers(restore.folder.data());
        const auto data_files = restore.folder.files();
        switch (GetParam()) {
            case Arrangement::AnotherDiskInItsPlace: {
                auto other = MountedFolder::small_disk(at, "size=16m");
                ASSERT_TRUE(other.failure.empty()) << other.failure;
                const auto others = fill_another_disk(restore);
                auto refused = commands::open_store(restore.folder.env.services);
                ASSERT_FALSE(refused.ok());
                ++refusals;
                EXPECT_NE(refused.error_text().find("không còn thư mục tạm"), std::string::npos) << refused.error_text();
                EXPECT_NE(refused.error_text().find(at.string()), std::string::npos);
                EXPECT_TRUE(database::swap_interrupted(restore.folder.data()));
                EXPECT_EQ(restore.folder.files(), data_files);
                EXPECT_EQ(tree(at), others);
                break;
            }
            case Arrangement::SameDiskPluggedBack: {
                disk.unplug();
                ASSERT_EQ(disk.plug(), "");
                // Other folders looked at first, so that the driver numbers these anew.
                for (int i = 0; i < 5; ++i) write_file(at / "other" / std::to_string(i), "x");
                fs::remove_all(at / "other");
                break;
            }
            case Arrangement::PulledDuringTheNextStart: {
                const int before_change = step % 3 + 1;
                Result<db::Db> opened = error("not opened");
                const bool pulled = acted_before_step(before_change, [&] { disk.pull(); },
                                                      [&] { opened = commands::open_store(restore.folder.env.services); });
                if (pulled && !opened.ok()) {
                    ++refusals;
                    EXPECT_NE(opened.error_text().find("Chưa hoàn tất hay hoàn tác được"), std::string::npos)
                        << opened.error_text();
                    EXPECT_TRUE(database::swap_interrupted(restore.folder.data()));
                }
                disk.pull();
                ASSERT_EQ(disk.plug(), "");
                break;
            }
        }
        restore.expect_old_or_new_after_the_next_open();
    }
    EXPECT_TRUE(finished);
    EXPECT_GT(cut_short, 5);
    if (GetParam() != Arrangement::SameDiskPluggedBack) EXPECT_GT(refusals, 3);
}

INSTANTIATE_TEST_SUITE_P(Arrangements, RestoreOnARemovableDisk,
                         ::testing::Values(Arrangement::AnotherDiskInItsPlace, Arrangement::SameDiskPluggedBack,
                                           Arrangement::PulledDuringTheNextStart),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Arrangement::AnotherDiskInItsPlace: return "another_disk_in_its_place";
                                 case Arrangement::SameDiskPluggedBack: return "same_disk_plugged_back";
                                 case Arrangement::PulledDuringTheNextStart: return "pulled_during_the_next_start";
                             }
                             return "";
                         });

}  // namespace
