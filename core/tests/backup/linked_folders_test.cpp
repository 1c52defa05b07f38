// A data folder whose evidence and templates folders are links to folders elsewhere (the
// user's own arrangement, which backups follow): a restore keeps the links and puts the
// files in the folders they point to; an arrangement it cannot restore into is refused
// naming the folder, before anything changes.
#include "backup/linked_folders.h"

#include <gtest/gtest.h>

#include <set>

#include "backup/backup_work.h"
#include "backup/restore_backup.h"
#include "backup_fixture.h"
#include "base/zip_patch.h"
#include "database/swap_journal.h"
#include "kill_at_step.h"
#include "mounted_folder.h"

using namespace kestrova;
using namespace kestrova::testing;

namespace {

json::Value path_value(const fs::path& p) { return json::Value(p.string()); }

// Every file and folder below `folder`, folders ending in "/"; links are not followed.
std::set<std::string> every_path(const fs::path& folder) {
    std::set<std::string> paths;
    for (fs::recursive_directory_iterator it(folder), end; it != end; ++it)
        paths.insert(fs::relative(it->path(), folder).string() + (it->is_directory() && !it->is_symlink() ? "/" : ""));
    return paths;
}

// A data folder whose evidence and templates folders link to folders below "elsewhere".
struct LinkedDataFolder : DataFolder {
    const fs::path elsewhere = root() / "elsewhere";
    const fs::path evidence = elsewhere / "bằng chứng";
    const fs::path templates = elsewhere / "templates-store";

    LinkedDataFolder() {
        backup::prepare_backup_work(data());
        fs::create_directories(evidence);
        fs::create_directories(templates);
        fs::create_directory_symlink(evidence, data() / "evidence");
        fs::create_directory_symlink(templates, data() / "templates");
    }
};

std::string sessions(DataFolder& folder) { return folder.call("cmd_list_sessions", {}).body; }

TEST(RestoreIntoLinkedFolders, KeepsTheLinksAndPutsTheFilesInTheFoldersTheyPointTo) {
    LinkedDataFolder folder;
    folder.seed();
    const auto evidence_backed_up = tree(folder.evidence);
    const auto templates_backed_up = tree(folder.templates);
    ASSERT_EQ(evidence_backed_up.size(), 2u);
    const auto sessions_backed_up = sessions(folder);
    const auto archive = folder.root() / "backup.zip";
    folder.ok("cmd_create_backup", {{"destPath", path_value(archive)}});

    // Work after the backup: a new session, an evidence file changed, a template gone.
    folder.ok("cmd_create_session", {{"name", json::Value("Sau sao lưu")}, {"periodLabel", json::Value("2027")}});
    const auto changed = folder.evidence / evidence_backed_up.begin()->first;
    write_file(changed, "changed after the backup");
    fs::remove(folder.templates / "t1" / "form.docx");

    auto reply = folder.call("cmd_restore_backup", {{"sourcePath", path_value(archive)}});
    ASSERT_TRUE(reply.ok) << reply.body;
    EXPECT_TRUE(fs::is_symlink(folder.data() / "evidence"));
    EXPECT_TRUE(fs::is_symlink(folder.data() / "templates"));
    EXPECT_EQ(fs::read_symlink(folder.data() / "evidence"), folder.evidence);
    EXPECT_EQ(fs::read_symlink(folder.data() / "templates"), folder.templates);
    EXPECT_EQ(tree(folder.evidence), evidence_backed_up);
    EXPECT_EQ(tree(folder.templates), templates_backed_up);
    EXPECT_EQ(sessions(folder), sessions_backed_up);
    // Nothing of the restore's own is left beside the linked folders or in the data folder.
    for (const auto& path : every_path(folder.elsewhere)) EXPECT_FALSE(path.starts_with(".kestrova-restore-")) << path;
    EXPECT_TRUE(fs::is_empty(folder.data() / ".backup-work"));

    // The restored rows find their files through the link.
    auto db = db::Db::open(folder.data() / "data.db");
    ASSERT_TRUE(db.ok());
    auto rows = db::Stmt::prepare(*db, "SELECT file_path FROM evidence");
    ASSERT_TRUE(rows.ok());
    int found = 0;
    while (*rows->step()) {
        const auto path = *rows->text(0);
        EXPECT_EQ(path.rfind((folder.data() / "evidence").string() + "/", 0), 0u) << path;
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
        ++found;
    }
    EXPECT_EQ(found, 2);
}

// Arrangements a restore cannot put files into: each refused naming the folder the link
// points to, with the data folder, the linked folders and what lies beside them unchanged.
TEST(RestoreIntoLinkedFolders, ArrangementsItCannotRestoreIntoAreRefusedBeforeAnythingChanges) {
    const std::string overlap = ": thư mục này trùng với thư mục dữ liệu hoặc một thư mục liên kết khác, hoặc nằm trong nhau";
    const struct {
        const char* name;
        std::function<void(LinkedDataFolder& f)> arrange;
        std::function<fs::path(LinkedDataFolder& f)> named;  // the folder the refusal names
        std::string reason;
        bool huge_entries = false;
    } cases[] = {
        {"no room beside the linked folder for the entries", {}, [](auto& f) { return f.evidence; },
         ": No space left on device", true},
        {"a link that leads nowhere",
         [](auto& f) { fs::remove_all(f.evidence); }, [](auto& f) { return f.evidence; },
         ": No such file or directory"},
        {"a link to a file",
         [](auto& f) {
             fs::remove_all(f.evidence);
             write_file(f.evidence, "a file");
         },
         [](auto& f) { return f.evidence; }, ": Not a directory"},
        {"a link into the data folder",
         [](auto& f) {
             fs::remove(f.data() / "templates");
             fs::create_directories(f.data() / "kept" / "templates");
             fs::create_directory_symlink(f.data() / "kept" / "templates", f.data() / "templates");
         },
         [](auto& f) { return f.data() / "kept" / "templates"; }, overlap},
        {"a link to a folder holding the data folder",
         [](auto& f) {
             fs::remove(f.data() / "templates");
             fs::create_directory_symlink(f.root(), f.data() / "templates");
         },
         [](auto& f) { return f.root(); }, overlap},
        {"two links to one folder",
         [](auto& f) {
             fs::remove(f.data() / "templates");
             fs::create_directory_symlink(f.evidence, f.data() / "templates");
         },
         [](auto& f) { return f.evidence; }, overlap},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LinkedDataFolder folder;
        write_file(folder.data() / "data.db", database_bytes(folder.root(), "old"));
        write_file(folder.evidence / "S" / "old.pdf", "old evidence");
        const auto archive = folder.root() / "in.zip";
        std::vector<std::pair<std::string, std::string>> entries{{"data.db", database_bytes(folder.root(), "new")},
                                                                 {"templates/t/form.docx", "form"}};
        for (int i = 0; i < 300; ++i) entries.emplace_back("evidence/S/" + std::to_string(i) + ".pdf", "small");
        auto bytes = archive_bytes(folder.root(), entries);
        if (c.huge_entries)
            for (size_t i = 2; i < entries.size(); ++i) set_size(bytes, i, 0xFFFFFFF0u);
        write_file(archive, bytes);
        if (c.arrange) c.arrange(folder);
        const auto data_before = tree(folder.data());
        const auto elsewhere_before = every_path(folder.elsewhere);
        const auto root_before = every_path(folder.root());

        auto restored = backup::restore_backup(folder.env.services, archive,
                                               UnzipLimits{200'000, 0xFFFFFFFFu, std::uint64_t{1} << 50});
        ASSERT_FALSE(restored.ok());
        EXPECT_EQ(restored.error_text(), "Không khôi phục được vào thư mục liên kết " +
                                             fs::weakly_canonical(c.named(folder)).string() + c.reason);
        EXPECT_EQ(tree(folder.data()), data_before);
        EXPECT_EQ(every_path(folder.elsewhere), elsewhere_before);
        EXPECT_EQ(every_path(folder.root()), root_before);
        EXPECT_EQ(company_names(folder.data() / "data.db"), std::vector<std::string>{"old"});
    }
}

// A linked folder that is a mount point: the swap's renames from beside it into it would
// cross mounts, also when the folder is bound onto another of the same disk. Refused naming
// the folder before anything changes.
TEST(RestoreIntoLinkedFolders, AFolderThatIsAMountPointIsRefusedBeforeAnythingChanges) {
    const struct {
        const char* name;
        std::function<MountedFolder(LinkedDataFolder& f)> mount;
    } cases[] = {
        {"a folder bound onto another of the same disk",
         [](auto& f) { return MountedFolder::bound(f.root() / "store", f.evidence); }},
        {"a disk of its own", [](auto& f) { return MountedFolder::small_disk(f.evidence, "size=12m"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LinkedDataFolder folder;
        const auto mounted = c.mount(folder);
        if (!mounted.failure.empty()) GTEST_SKIP() << mounted.failure;
        write_file(folder.data() / "data.db", database_bytes(folder.root(), "old"));
        write_file(folder.evidence / "S" / "old.pdf", "old evidence");
        const auto archive = folder.root() / "in.zip";
        write_file(archive, archive_bytes(folder.root(), {{"data.db", database_bytes(folder.root(), "new")},
                                                          {"evidence/S/old.pdf", "new evidence"},
                                                          {"evidence/S/new.pdf", "new"}}));
        const auto data_before = tree(folder.data());
        const auto elsewhere_before = every_path(folder.elsewhere);

        auto restored = backup::restore_backup(folder.env.services, archive);
        ASSERT_FALSE(restored.ok());
        EXPECT_EQ(restored.error_text(), "Không khôi phục được vào thư mục liên kết " +
                                             fs::canonical(folder.evidence).string() + ": Invalid cross-device link");
        EXPECT_EQ(tree(folder.data()), data_before);
        EXPECT_EQ(every_path(folder.elsewhere), elsewhere_before);
        EXPECT_EQ(read_file(folder.evidence / "S" / "old.pdf"), "old evidence");
        EXPECT_EQ(company_names(folder.data() / "data.db"), std::vector<std::string>{"old"});
    }
}

// Two data folders whose evidence folders lie side by side on one disk stage beside them
// under names of their own, and mark the folders under names of their own: neither a start
// nor a restore of one removes the other's staging folder or mark, nor one of the names
// that previous releases gave to all of them.
TEST(RestoreIntoLinkedFolders, StagingBesideALinkedFolderAndItsMarkAreItsDataFoldersOwn) {
    TempDir disk;
    DataFolder first;
    DataFolder second;
    for (auto* folder : {&first, &second}) {
        const fs::path evidence = disk.path() / ("evidence of " + folder->root().filename().string());
        fs::create_directories(evidence);
        backup::prepare_backup_work(folder->data());
        fs::create_directory_symlink(evidence, folder->data() / "evidence");
        write_file(folder->data() / "data.db", database_bytes(folder->root(), "old"));
    }
    const auto first_linked = backup::linked_folders(first.data());
    const auto second_linked = backup::linked_folders(second.data());
    ASSERT_TRUE(first_linked.ok() && second_linked.ok());
    const fs::path first_staging = first_linked->at(0).staging;
    const fs::path second_staging = second_linked->at(0).staging;
    EXPECT_NE(first_staging, second_staging);
    for (const auto& staging : {first_staging, second_staging}) {
        EXPECT_EQ(staging.parent_path(), fs::canonical(disk.path()));
        EXPECT_TRUE(staging.filename().string().starts_with(".kestrova-restore-evidence-")) << staging;
    }
    EXPECT_EQ(backup::linked_folders(first.data())->at(0).staging, first_staging);

    // What restores cut short before their swaps left: the second data folder's, the first's
    // and one of the previous releases' shared names; the first's evidence folder holds the
    // marks of both, and one of the name they once shared.
    const fs::path shared = disk.path() / ".kestrova-restore-evidence";
    for (const auto& staging : {first_staging, second_staging, shared}) write_file(staging / "new" / "S" / "a.pdf", "staged");
    const fs::path evidence = first_linked->at(0).target;
    const fs::path first_mark = evidence / database::folder_mark_name(first_staging.filename().string());
    const fs::path second_mark = evidence / database::folder_mark_name(second_staging.filename().string());
    for (const auto& mark : {first_mark, second_mark, evidence / database::kFolderMarkFile}) write_file(mark, "marked");
    backup::prepare_backup_work(first.data());
    EXPECT_FALSE(fs::exists(first_staging));
    EXPECT_FALSE(fs::exists(first_mark));
    EXPECT_TRUE(fs::exists(second_staging / "new" / "S" / "a.pdf"));
    EXPECT_TRUE(fs::exists(shared / "new" / "S" / "a.pdf"));
    EXPECT_EQ(read_file(second_mark), "marked");
    EXPECT_EQ(read_file(evidence / database::kFolderMarkFile), "marked");

    const auto archive = first.root() / "in.zip";
    write_file(archive, archive_bytes(first.root(), {{"data.db", database_bytes(first.root(), "new")},
                                                     {"evidence/S/a.pdf", "restored"}}));
    const auto restored = backup::restore_backup(first.env.services, archive);
    ASSERT_TRUE(restored.ok()) << restored.error_text();
    EXPECT_EQ(read_file(first.data() / "evidence" / "S" / "a.pdf"), "restored");
    EXPECT_FALSE(fs::exists(first_staging));
    EXPECT_FALSE(fs::exists(first_mark));
    EXPECT_EQ(read_file(second_staging / "new" / "S" / "a.pdf"), "staged");
    EXPECT_EQ(read_file(shared / "new" / "S" / "a.pdf"), "staged");
    EXPECT_EQ(read_file(second_mark), "marked");
    EXPECT_EQ(read_file(evidence / database::kFolderMarkFile), "marked");
}

// Whether a path below a folder has a part that is one of a restore's own names.
bool bears_an_own_name(const std::string& path) {
    for (const auto& part : fs::path(path)) if (database::is_swap_own_name(part.native())) return true;
    return false;
}

// A mark that a restore could not remove from a linked folder stays there until the next
// start, and no backup carries it. An archive that holds a restore's own names, marks and
// staging folders, is restored without them.
TEST(RestoreIntoLinkedFolders, ARestoresOwnNamesTravelInNoBackupAndAreLeftOutOfARestore) {
    LinkedDataFolder folder;
    folder.seed();
    const auto archive = folder.root() / "backup.zip";
    folder.ok("cmd_create_backup", {{"destPath", path_value(archive)}});
    const auto linked = backup::linked_folders(folder.data());
    ASSERT_TRUE(linked.ok());
    const std::string mark = database::folder_mark_name(linked->at(0).staging.filename().string());

    // The second change to the mark's name is its removal, after the one that wrote it.
    Status restored;
    ASSERT_TRUE(failed_change_to(mark, 2, [&] { restored = backup::restore_backup(folder.env.services, archive); }));
    ASSERT_TRUE(restored.ok()) << restored.error_text();
    ASSERT_TRUE(fs::exists(folder.evidence / mark));
    const auto again = folder.root() / "again.zip";
    folder.ok("cmd_create_backup", {{"destPath", path_value(again)}});
    auto entries = SafeUnzip::open(again, backup::kRestoreLimits);
    ASSERT_TRUE(entries.ok()) << entries.error_text();
    for (const auto& entry : entries->entries()) EXPECT_FALSE(bears_an_own_name(entry.name)) << entry.name;
    backup::prepare_backup_work(folder.data());
    EXPECT_FALSE(fs::exists(folder.evidence / mark));

    const auto with_own_names = folder.root() / "with own names.zip";
    write_file(with_own_names,
               archive_bytes(folder.root(), {{"data.db", database_bytes(folder.root(), "new")},
                                             {"evidence/S/a.pdf", "restored"},
                                             {"evidence/.kestrova-restore-mark", "kestrova-swap-4:elsewhere"},
                                             {"evidence/" + mark, "kestrova-swap-6:elsewhere"},
                                             {"evidence/.kestrova-restore-evidence-0123456789abcdef/new/S/b.pdf", "b"},
                                             {"templates/t/.kestrova-restore-mark", "kestrova-swap-4:elsewhere"}}));
    restored = backup::restore_backup(folder.env.services, with_own_names);
    ASSERT_TRUE(restored.ok()) << restored.error_text();
    EXPECT_EQ(read_file(folder.evidence / "S" / "a.pdf"), "restored");
    for (const auto& path : every_path(folder.elsewhere)) EXPECT_FALSE(bears_an_own_name(path)) << path;
}

}  // namespace
