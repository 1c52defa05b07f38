// The journal of a swap cut short is acted on only as a swap wrote it. Anything else, a
// journal naming a place outside the data folder among them, is dropped at the next open
// and no file is moved or removed for it.
#include "database/swap_journal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <map>

#include <string>

#include "backup/backup_work.h"
#include "backup/linked_folders.h"
#include "commands/open_store.h"
#include "kill_at_step.h"
#include "test_support.h"

using namespace kestrova;
using namespace std::string_literals;
using kestrova::testing::read_file;
using kestrova::testing::write_file;

namespace {

namespace fs = std::filesystem;

// Every file below `folder` with its content, links not followed.
std::map<std::string, std::string> files_below(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(folder))
        if (item.is_regular_file() && !item.is_symlink()) files[item.path().string()] = read_file(item.path());
    return files;
}

TEST(SwapJournal, OneThatNoSwapWroteIsDroppedAndNothingMoves) {
    const std::pair<const char*, std::string> cases[] = {
        {"not a journal", "a.txt"},
        {"a record without its end", "kestrova-swap-1\0st\0+a.txt"s},
        {"a step leading out of the data folder", "kestrova-swap-1\0st\0+../outside.txt\0"s},
        {"a staging folder outside the data folder", "kestrova-swap-1\0../st\0+a.txt\0"s},
        {"an absolute step", "kestrova-swap-1\0st\0+/tmp/a.txt\0"s},
        {"a last step that places nothing", "kestrova-swap-1\0st\0-a.txt\0"s},
        {"no step", "kestrova-swap-1\0st\0"s},
        {"a linked place leading out of the data folder", "kestrova-swap-1\0st\0@../x\0+a.txt\0@\0+b.txt\0"s},
        {"a linked place named by a path", "kestrova-swap-1\0st\0@x/y\0+a.txt\0@\0+b.txt\0"s},
        {"a linked place last", "kestrova-swap-1\0st\0@\0+b.txt\0@evidence\0+a.txt\0"s},
        {"a linked place without its staging folder", "kestrova-swap-2\0st\0@evidence\0+a.txt\0@\0+b.txt\0"s},
        {"a linked place whose staging folder is not a restore's",
         "kestrova-swap-2\0st\0@evidence/elsewhere\0+a.txt\0@\0+b.txt\0"s},
        {"a linked place whose staging folder is the prefix alone",
         "kestrova-swap-2\0st\0@evidence/.kestrova-restore-\0+a.txt\0@\0+b.txt\0"s},
        // A staged file gone with its staging folder says nothing of the file in its place.
        {"a staging folder that is gone", "kestrova-swap-1\0gone\0+a.txt\0"s},
        {"a step without what stood there", "kestrova-swap-3\0st\0+a.txt\0"s},
        {"a step with something else for what stood there", "kestrova-swap-3\0st\0+xa.txt\0"s},
        {"a linked place without its folder",
         "kestrova-swap-3\0st\0@evidence/.kestrova-restore-evidence-0\0+oa.txt\0@\0+odata.db\0"s},
        {"a linked place whose folder is relative",
         "kestrova-swap-3\0st\0@evidence/.kestrova-restore-evidence-0\0=12:ev\0+oa.txt\0@\0+odata.db\0"s},
        {"a linked place whose folder is not normal",
         "kestrova-swap-3\0st\0@evidence/.kestrova-restore-evidence-0\0=12:/x/../ev\0+oa.txt\0@\0+odata.db\0"s},
        {"a linked place whose inode is no number",
         "kestrova-swap-3\0st\0@evidence/.kestrova-restore-evidence-0\0=x:/ev\0+oa.txt\0@\0+odata.db\0"s},
    };
    for (const auto& [name, journal] : cases) {
        SCOPED_TRACE(name);
        kestrova::testing::TestServices env;
        const auto data = env.data_dir();
        write_file(data / "a.txt", "mine");
        write_file(env.root.path() / "outside.txt", "outside");
        write_file(data / "st" / "old" / "old-0", "aside");
        fs::create_directories(data / "st" / "new");
        write_file(data / database::kSwapJournal, journal);

        auto opened = commands::open_store(env.services);
        ASSERT_TRUE(opened.ok()) << opened.error_text();
        EXPECT_FALSE(database::swap_interrupted(data));
        EXPECT_EQ(read_file(data / "a.txt"), "mine");
        EXPECT_EQ(read_file(env.root.path() / "outside.txt"), "outside");
        EXPECT_EQ(read_file(data / "st" / "old" / "old-0"), "aside");
    }
}

// A swap cut short behind the data folder's evidence link to `disk`/ev: a.txt swapped, its old
// content aside in `staging` beside ev, or in the data folder's own staging folder there when
// none is given, data.db still staged in the data folder's "st". The journal is the
// caller's. The staging folder's name.
std::string cut_short_behind_evidence_link(const fs::path& data, const fs::path& disk, std::string staging = {}) {
    fs::create_directories(disk / "ev");
    fs::create_directories(data);
    fs::create_directory_symlink(disk / "ev", data / "evidence");
    if (staging.empty()) staging = backup::linked_folders(data)->at(0).staging.filename().string();
    write_file(disk / "ev" / "a.txt", "new");
    write_file(disk / staging / "old" / "old-0", "old");
    fs::create_directories(disk / staging / "new");
    write_file(data / "st" / "new" / "data.db", "staged");
    fs::create_directories(data / "st" / "old");
    return staging;
}

// A swap cut short in a linked place is undone with the staging folder its journal names;
// one of the previous release, which named it after the link alone, with that name. Any
// other staging folder beside the linked folder, another data folder's, is left alone.
TEST(SwapJournal, OneCutShortInALinkedPlaceIsUndoneWithTheStagingFolderItNames) {
    const struct {
        const char* name;
        std::string place;    // the linked place's record
        const char* staging;  // the folder that record names
        const char* other;    // another staging folder beside it
    } cases[] = {
        {"the previous release's journal", "kestrova-swap-1\0st\0@evidence\0"s, ".kestrova-restore-evidence",
         ".kestrova-restore-evidence-0123456789abcdef"},
        {"a journal naming its staging folder", "kestrova-swap-2\0st\0@evidence/.kestrova-restore-evidence-0123456789abcdef\0"s,
         ".kestrova-restore-evidence-0123456789abcdef", ".kestrova-restore-evidence"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kestrova::testing::TestServices env;
        const auto data = env.data_dir();
        const auto disk = env.root.path() / "disk";
        cut_short_behind_evidence_link(data, disk, c.staging);
        write_file(disk / c.other / "old" / "old-0", "another's");
        write_file(data / database::kSwapJournal, c.place + "+a.txt\0@\0+data.db\0"s);

        auto opened = commands::open_store(env.services);
        ASSERT_TRUE(opened.ok()) << opened.error_text();
        EXPECT_FALSE(database::swap_interrupted(data));
        EXPECT_EQ(read_file(disk / "ev" / "a.txt"), "old");
        EXPECT_FALSE(fs::exists(disk / c.staging));
        EXPECT_FALSE(fs::exists(data / "st"));
        EXPECT_EQ(read_file(disk / c.other / "old" / "old-0"), "another's");
    }
}

// A swap cut short before its commit: a.txt replaced, its old content aside; b.txt put
// where no file stood; c.txt not reached yet; data.db still staged. Its undo is killed
// before each change it makes, again and again, before a start lets it end: every old file
// is back with its content, whatever the journal's format. A previous release's journal
// does not say what stood in each place: where an undo of that release may already have
// put an old file back, the file is left as it stands, never removed.
TEST(SwapJournal, AnUndoKilledAtAnyChangeAndRunAgainPutsEveryOldFileBack) {
    const struct {
        const char* name;
        std::string journal;
        const char* a_aside;  // a.txt's old content aside under this name; none: already put back
        bool b_removed;       // whether the start can tell that no file stood where b.txt is
        const char* b = "b.txt";
    } cases[] = {
        {"this release's, b.txt in folders it made",
         "kestrova-swap-5\0st\0@\0dm\0dm/n\0+oa.txt\0+nm/n/b.txt\0+oc.txt\0-ndata.db-wal\0+odata.db\0"s, "old-0", true,
         "m/n/b.txt"},
        {"the release before", "kestrova-swap-4\0st\0@\0+oa.txt\0+nb.txt\0+oc.txt\0-ndata.db-wal\0+odata.db\0"s, "old-0",
         true},
        {"two releases before", "kestrova-swap-3\0st\0@\0+oa.txt\0+nb.txt\0+oc.txt\0-ndata.db-wal\0+odata.db\0"s,
         "old-0", true},
        {"an earlier release's, b.txt before a.txt",
         "kestrova-swap-2\0st\0@\0+b.txt\0+a.txt\0+c.txt\0-data.db-wal\0+data.db\0"s, "old-1", true},
        {"an earlier release's, b.txt after a.txt",
         "kestrova-swap-2\0st\0@\0+a.txt\0+b.txt\0+c.txt\0-data.db-wal\0+data.db\0"s, "old-0", false},
        {"an earlier release's whose undo put a.txt back",
         "kestrova-swap-2\0st\0@\0+a.txt\0+b.txt\0+c.txt\0-data.db-wal\0+data.db\0"s, nullptr, false},
    };
    for (const auto& c : cases) {
        for (int kills = 1; kills <= 3; ++kills) {
            for (int step = 1; step <= 10; ++step) {
                SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(kills) + " kills before change " +
                             std::to_string(step));
                kestrova::testing::TestServices env;
                const auto data = env.data_dir();
                const auto st = data / "st";
                write_file(data / "a.txt", c.a_aside ? "new a" : "old a");
                if (c.a_aside) write_file(st / "old" / c.a_aside, "old a");
                fs::create_directories(st / "old");
                write_file(data / c.b, "new b");
                fs::create_directories((st / "new" / c.b).parent_path());
                write_file(data / "c.txt", "old c");
                write_file(st / "new" / "c.txt", "new c");
                write_file(st / "new" / "data.db", "staged");
                write_file(data / database::kSwapJournal, c.journal);

                for (int kill = 0; kill < kills; ++kill)
                    kestrova::testing::killed_before_step(step, [&] { (void)commands::open_store(env.services); });
                auto opened = commands::open_store(env.services);
                ASSERT_TRUE(opened.ok()) << opened.error_text();
                EXPECT_FALSE(database::swap_interrupted(data));
                EXPECT_EQ(read_file(data / "a.txt"), "old a");
                EXPECT_EQ(fs::exists(data / c.b), !c.b_removed);
                EXPECT_EQ(fs::exists(data / "m"), false);
                EXPECT_EQ(read_file(data / "c.txt"), "old c");
            }
        }
    }
}

// Points the data folder's evidence link at `target`.
void point_evidence_at(const fs::path& data, const fs::path& target) {
    fs::remove(data / "evidence");
    fs::create_directory_symlink(target, data / "evidence");
}

// Puts `disk` away and another in its place, holding a folder "ev" and what `fill` makes.
void swap_disk(const fs::path& disk, const std::function<void(const fs::path&)>& fill) {
    fs::rename(disk, disk.string() + "-away");
    fs::create_directories(disk / "ev");
    fill(disk);
}

void put_disk_back(const fs::path& disk) {
    fs::remove_all(disk);
    fs::rename(disk.string() + "-away", disk);
}

// A swap cut short in the folder the evidence link led to, its file a.txt replaced and the
// old content aside. Before the next start the user changed the link or the folder, or
// another disk stands where the folder's was. The start is refused naming the link, the
// folder and what it found instead, every file stays as it was, and once the link or disk
// is put back the next start puts the old file back.
TEST(SwapJournal, OneCutShortBehindALinkThatNowLeadsElsewhereIsRefusedUntilTheLinkIsBack) {
    const char* kStaging = ".kestrova-restore-evidence-0123456789abcdef";
    using Change = std::function<void(const fs::path& data, const fs::path& disk)>;
    const Change point_back = [](const fs::path& data, const fs::path& disk) { point_evidence_at(data, disk / "ev"); };
    const Change disk_back = [](const fs::path&, const fs::path& disk) { put_disk_back(disk); };
    const struct {
        const char* name;
        std::string says;  // below the disk where "{disk}" stands
        Change change;
        Change put_back;
    } cases[] = {
        {"the folder moved to another parent and the link pointed there", "liên kết nay dẫn tới {disk}/elsewhere/ev.",
         [](const fs::path& data, const fs::path& disk) {
             fs::create_directories(disk / "elsewhere");
             fs::rename(disk / "ev", disk / "elsewhere" / "ev");
             point_evidence_at(data, disk / "elsewhere" / "ev");
         },
         [](const fs::path& data, const fs::path& disk) {
             fs::rename(disk / "elsewhere" / "ev", disk / "ev");
             point_evidence_at(data, disk / "ev");
         }},
        {"the link pointed at a copy", "liên kết nay dẫn tới {disk}/copy.",
         [](const fs::path& data, const fs::path& disk) {
             fs::copy(disk / "ev", disk / "copy", fs::copy_options::recursive);
             point_evidence_at(data, disk / "copy");
         },
         point_back},
        {"the link pointed at an empty folder", "liên kết nay dẫn tới {disk}/empty.",
         [](const fs::path& data, const fs::path& disk) {
             fs::create_directories(disk / "empty");
             point_evidence_at(data, disk / "empty");
         },
         point_back},
        {"the link replaced by a plain copy", "chỗ của liên kết ấy nay là một thư mục hoặc tệp thường, không phải liên kết.",
         [](const fs::path& data, const fs::path& disk) {
             fs::remove(data / "evidence");
             fs::copy(disk / "ev", data / "evidence", fs::copy_options::recursive);
         },
         [](const fs::path& data, const fs::path& disk) {
             fs::remove_all(data / "evidence");
             fs::create_directory_symlink(disk / "ev", data / "evidence");
         }},
        {"the link removed", "liên kết ấy nay không còn.",
         [](const fs::path& data, const fs::path&) { fs::remove(data / "evidence"); },
         [](const fs::path& data, const fs::path& disk) { fs::create_directory_symlink(disk / "ev", data / "evidence"); }},
        {"the folder gone from under the link", "liên kết ấy nay trỏ tới {disk}/ev, nơi không còn thư mục nào.",
         [](const fs::path&, const fs::path& disk) { fs::rename(disk / "ev", disk / "gone"); },
         [](const fs::path&, const fs::path& disk) { fs::rename(disk / "gone", disk / "ev"); }},
        {"another disk with a folder of the same name",
         "bên cạnh thư mục ấy không còn thư mục tạm {disk}/.kestrova-restore-evidence-0123456789abcdef mà lần khôi phục "
         "để lại",
         [](const fs::path&, const fs::path& disk) {
             swap_disk(disk, [](const fs::path& other) { write_file(other / "ev" / "a.txt", "another disk's"); });
         },
         disk_back},
        {"the folder moved away and another of the user's put in its place",
         "thư mục đang ở chỗ ấy không mang dấu của lần khôi phục này",
         [](const fs::path&, const fs::path& disk) {
             fs::rename(disk / "ev", disk / "ev-moved");
             write_file(disk / "ev" / "a.txt", "the user's");
             write_file(disk / "ev" / "NEWDIR" / "x.jpg", "the user's");
         },
         [](const fs::path&, const fs::path& disk) {
             fs::remove_all(disk / "ev");
             fs::rename(disk / "ev-moved", disk / "ev");
         }},
        {"another disk with a staging folder of another restore",
         "thư mục tạm {disk}/.kestrova-restore-evidence-0123456789abcdef bên cạnh thư mục ấy không phải của lần khôi phục này",
         [kStaging](const fs::path&, const fs::path& disk) {
             swap_disk(disk, [kStaging](const fs::path& other) {
                 write_file(other / kStaging / "mark", "kestrova-swap-4:another");
                 write_file(other / kStaging / "old" / "old-0", "another's");
                 fs::create_directories(other / kStaging / "new");
             });
         },
         disk_back},
    };
    // The journal of the previous release, whose folder mark had one name in every data
    // folder, and this release's, whose mark is named for the staging folder.
    const struct {
        const char* format;
        std::string folder_mark;
        const char* mark;
    } formats[] = {{"kestrova-swap-5", database::kFolderMarkFile, "kestrova-swap-4:st"},
                   {"kestrova-swap-6", database::folder_mark_name(kStaging), "kestrova-swap-6:st"}};
    for (const auto& f : formats) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(f.format) + ": " + c.name);
            kestrova::testing::TestServices env;
            const auto data = env.data_dir();
            const auto disk = env.root.path() / "disk";
            cut_short_behind_evidence_link(data, disk, kStaging);
            write_file(disk / kStaging / "mark", f.mark);
            write_file(disk / "ev" / f.folder_mark, f.mark);
            const std::string journal = f.format + "\0st\0@evidence/"s + kStaging + "\0="s + (disk / "ev").string() +
                                        "\0+oa.txt\0@\0+odata.db\0"s;
            write_file(data / database::kSwapJournal, journal);
            c.change(data, disk);
            std::string says = c.says;
            if (const auto at = says.find("{disk}"); at != std::string::npos) says.replace(at, 6, disk.string());
            const auto before = files_below(env.root.path());

            auto refused = commands::open_store(env.services);
            ASSERT_FALSE(refused.ok());
            EXPECT_NE(refused.error_text().find("thư mục " + (disk / "ev").string() + " qua liên kết " +
                                                (data / "evidence").string() + ", nhưng " + says),
                      std::string::npos)
                << refused.error_text();
            EXPECT_TRUE(database::swap_interrupted(data));
            EXPECT_EQ(files_below(env.root.path()), before);

            c.put_back(data, disk);
            auto opened = commands::open_store(env.services);
            ASSERT_TRUE(opened.ok()) << opened.error_text();
            EXPECT_FALSE(database::swap_interrupted(data));
            EXPECT_EQ(read_file(disk / "ev" / "a.txt"), "old");
            EXPECT_FALSE(fs::exists(disk / kStaging));
            EXPECT_FALSE(fs::exists(disk / "ev" / f.folder_mark));
        }
    }
}

// A previous release's swap cut short behind the evidence link, whose next start meets a
// disk that fails one of its changes: that start is refused, naming the linked folder's disk
// only where the failure is on it, and the start after it, the disk well again, undoes the
// swap. What a refused start wrote of a newer journal holds: the marks it claims are there.
TEST(SwapJournal, APreviousReleasesJournalWhoseUndoFailsIsUndoneAtTheNextStart) {
    int refusals = 0;
    for (int failing = 1; failing <= 12; ++failing) {
        SCOPED_TRACE("the start's change " + std::to_string(failing) + " failing");
        kestrova::testing::TestServices env;
        const auto data = env.data_dir();
        const auto disk = env.root.path() / "disk";
        // The data folder's own staging folder, which its start's clean-up knows by its name.
        const std::string staging = cut_short_behind_evidence_link(data, disk);
        write_file(data / database::kSwapJournal,
                   "kestrova-swap-2\0st\0@evidence/"s + staging + "\0+a.txt\0@\0+data.db\0"s);

        Result<db::Db> opened = error("not opened");
        const bool failed =
            kestrova::testing::failed_at_step(failing, [&] { opened = commands::open_store(env.services); });
        if (failed && !opened.ok()) {
            ++refusals;
            const std::string& text = opened.error_text();
            EXPECT_NE(text.find("Input/output error"), std::string::npos) << text;
            const bool on_disk = text.find(": " + disk.string() + "/") != std::string::npos;
            EXPECT_EQ(text.find("hãy kiểm tra ổ đĩa có thư mục " + (disk / "ev").string()) != std::string::npos, on_disk)
                << text;
            EXPECT_TRUE(database::swap_interrupted(data));
        }
        // As a start does: what a failed clean-up left goes first.
        backup::remove_backup_leftovers(data);
        auto reopened = commands::open_store(env.services);
        ASSERT_TRUE(reopened.ok()) << reopened.error_text();
        EXPECT_FALSE(database::swap_interrupted(data));
        EXPECT_EQ(read_file(disk / "ev" / "a.txt"), "old");
        for (const auto& item : fs::directory_iterator(disk / "ev"))
            EXPECT_FALSE(database::is_swap_own_name(item.path().filename().native())) << item.path();
        // What a clean-up that failed once the journal was gone left, the start's removed.
        EXPECT_FALSE(fs::exists(disk / staging));
        if (!failed) break;
    }
    EXPECT_GT(refusals, 2);
}

}  // namespace
