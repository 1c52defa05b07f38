// A restore onto a small disk: the room it needs is counted as the disk allots it, whole
// blocks for every file and an entry for every file and folder, and the database it builds
// with the program's whole schema, so that an archive that would fill the disk part way is
// refused before anything is written.
#include "backup/restore_room.h"

#include <gtest/gtest.h>

#include "backup/backup_work.h"
#include "backup/restore_backup.h"
#include "backup_fixture.h"
#include "mounted_folder.h"

using namespace kestrova;
using namespace kestrova::testing;

namespace {

// Where the small disk is mounted.
enum class Disk { DataFolder, LinkedEvidence };

TEST(RestoreOntoASmallDisk, IsRefusedBeforeAnythingIsWrittenWhenItsFilesWouldNotFit) {
    const struct {
        const char* name;
        Disk disk;
        const char* options;
        int files;
        size_t size;
        std::string reason;  // empty: the restore fits
        bool older_release = false;  // the backup's database: an older release's, else ours
    } cases[] = {
        {"ten-byte files taking more blocks than the linked folder's disk has", Disk::LinkedEvidence, "size=12m", 4000,
         10, "No space left on device"},
        {"ten-byte files taking more blocks than the data folder's disk has", Disk::DataFolder, "size=12m", 4000, 10,
         "No space left on device"},
        {"empty files needing more entries than the disk has", Disk::LinkedEvidence, "size=12m,nr_inodes=1000", 1500, 0,
         "No space left on device"},
        {"ten-byte files that fit", Disk::LinkedEvidence, "size=12m", 1000, 10, ""},
        {"an older release's small database, built again with the whole schema beyond the disk's room",
         Disk::DataFolder, "size=12m", 2900, 10, "No space left on device", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataFolder folder;
        const fs::path small = c.disk == Disk::DataFolder ? folder.data() : folder.root() / "usb";
        const auto mounted = MountedFolder::small_disk(small, c.options);
        if (!mounted.failure.empty()) GTEST_SKIP() << mounted.failure;
        backup::prepare_backup_work(folder.data());
        const fs::path evidence = c.disk == Disk::DataFolder ? folder.data() / "evidence" : small / "evidence";
        fs::create_directories(evidence);
        if (c.disk == Disk::LinkedEvidence) fs::create_directory_symlink(evidence, folder.data() / "evidence");
        write_file(folder.data() / "data.db", database_bytes(folder.root(), "old"));
        write_file(evidence / "S" / "old.pdf", "old evidence");
        const std::string database =
            c.older_release
                ? database_made_by(folder.root(), read_file(fs::path(KESTROVA_FIXTURES) / "older_release.sql"))
                : database_bytes(folder.root(), "new");
        std::vector<std::pair<std::string, std::string>> entries{{"data.db", database}};
        for (int i = 0; i < c.files; ++i)
            entries.emplace_back("evidence/S/K" + std::to_string(i % 10) + "/" + std::to_string(i) + ".pdf",
                                 std::string(c.size, 'e'));
        const auto archive = folder.root() / "in.zip";
        write_file(archive, archive_bytes(folder.root(), entries));
        const auto data_before = tree(folder.data());
        const auto evidence_before = tree(evidence);

        const auto restored = backup::restore_backup(folder.env.services, archive);
        if (c.reason.empty()) {
            ASSERT_TRUE(restored.ok()) << restored.error_text();
            EXPECT_EQ(tree(evidence).size(), static_cast<size_t>(c.files) + 1);
            EXPECT_EQ(company_names(folder.data() / "data.db"), std::vector<std::string>{"new"});
            continue;
        }
        ASSERT_FALSE(restored.ok());
        const std::string named = c.disk == Disk::LinkedEvidence
                                      ? "Không khôi phục được vào thư mục liên kết " + fs::canonical(evidence).string() + ": "
                                      : folder.data().string() + ": ";
        EXPECT_EQ(restored.error_text(), named + c.reason);
        EXPECT_EQ(tree(folder.data()), data_before);
        EXPECT_EQ(tree(evidence), evidence_before);
        EXPECT_EQ(company_names(folder.data() / "data.db"), std::vector<std::string>{"old"});
        EXPECT_TRUE(fs::is_empty(folder.data() / ".backup-work"));
    }
}

}  // namespace
