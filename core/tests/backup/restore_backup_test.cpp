// The restore: round trips through the commands, the hostile archives it must refuse or
// pass over, and failures part-way that must leave the data folder as it was.
#include "backup/restore_backup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <set>

#include "backup/backup_work.h"
#include "backup_fixture.h"
#include "base/zip_patch.h"
#include "base/zip_records.h"
#include "base/zip_reader.h"

using namespace kestrova;
using namespace kestrova::testing;

namespace {

// Tests the backup restore command end to end. Each case builds an archive from in-memory entries
// with the fixture's helpers, sometimes patching single records to make it hostile, and runs the
// restore through DataFolder::call or backup::restore_backup. It then checks the reply text, the
// restored database's rows and schema, and a snapshot of the data folder's files taken with tree()
// or every_path() before the call. Every case makes its own DataFolder, so cases share no state.
// Within a case the order matters: the folder is arranged and snapshotted first, then the archive
// is written, then the restore runs and the snapshots are compared.
json::Value path_value(const fs::path& p) { return json::Value(p.string()); }

// The evidence rows' ids and paths as the restored database holds them, by id.
std::vector<std::string> evidence_paths(const fs::path& db_file) {
    // Rows come back as "evidence|id|path" strings ordered by id, so comparisons do not depend on
    // insertion order; for example "climbing" sorts before "other-user", "outside" and "win".
    std::vector<std::string> paths;
    auto db = db::Db::open(db_file);
    auto rows = db::Stmt::prepare(*db, "SELECT id, file_path FROM evidence ORDER BY id");
    // A failed prepare is reported here but is not fatal, because the loop checks rows.ok() before
    // stepping; the function then returns an empty list and the caller's size or equality check
    // fails instead.
    EXPECT_TRUE(rows.ok()) << rows.error_text();
    while (rows.ok() && *rows->step()) paths.push_back("evidence|" + *rows->text(0) + "|" + *rows->text(1));
    return paths;
}

// A backup made by one data folder and restored into a second, empty one. The restored rows must
// match apart from paths, the files must match, and the evidence, snapshot and attachment paths
// must resolve inside the new folder.
TEST(RestoreBackup, RoundTripIntoAFreshDataFolderGivesTheSameDatabaseAndFiles) {
    DataFolder before;
    before.seed();
    const auto archive = before.root() / "ZEL_Backup_2026-07-01.zip";
    auto created = before.call("cmd_create_backup", {{"destPath", path_value(archive)}});
    ASSERT_TRUE(created.ok) << created.body;
    // The create reply is the destination path as a JSON string, hence the surrounding quotes; a
    // successful restore replies with the JSON null.
    EXPECT_EQ(created.body, "\"" + archive.string() + "\"");

    DataFolder after;
    // "after" has a different data folder from "before", so any stored absolute path that is not
    // rebased would still point into the old one.
    auto restored = after.call("cmd_restore_backup", {{"sourcePath", path_value(archive)}});
    ASSERT_TRUE(restored.ok) << restored.body;
    EXPECT_EQ(restored.body, "null");

    EXPECT_EQ(after.files(), before.files());
    // The same rows, the evidence paths moved from the old data folder to the new one.
    auto expected = database_rows(before.data() / "data.db");
    // Each occurrence of the old data folder's path in a row is swapped for the new one, searching
    // again from the start after each replacement; for example, a row ending in
    // "<old>/evidence/S/K/f.pdf" becomes one ending in "<new>/evidence/S/K/f.pdf".
    for (auto& row : expected) {
        for (auto at = row.find(before.data().string()); at != std::string::npos; at = row.find(before.data().string()))
            row.replace(at, before.data().string().size(), after.data().string());
    }
    EXPECT_EQ(database_rows(after.data() / "data.db"), expected);
    // The seeded folder is expected to hold exactly two evidence rows, and each must now name a
    // file below this data folder's evidence folder.
    ASSERT_EQ(evidence_paths(after.data() / "data.db").size(), 2u);
    for (const auto& row : evidence_paths(after.data() / "data.db"))
        EXPECT_NE(row.find(after.data().string() + "/evidence/"), std::string::npos) << row;

    // The restored evidence opens through its restored row.
    std::vector<std::string> opened;
    // Opening evidence is captured rather than launched: the replacement records argv and
    // succeeds, and argv[1] is expected to be the file handed to the opener.
    after.env.services.start_process = [&](const std::vector<std::string>& argv) -> Status {
        opened = argv;
        return {};
    };
    auto db = db::Db::open(after.data() / "data.db");
    auto id = db::query_opt_text(*db, "SELECT id FROM evidence WHERE file_name = ?1", "photo.jpg");
    ASSERT_TRUE(id.ok() && id->has_value());
    auto open = after.call("cmd_open_evidence", {{"evidenceId", json::Value(**id)}});
    ASSERT_TRUE(open.ok) << open.body;
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(read_file(opened[1]), "jpeg bytes");
    // rfind with position 0 matches only at the start, so this checks that the opened path begins
    // with the new data folder.
    EXPECT_EQ(opened[1].rfind(after.data().string(), 0), 0u);
    // A successful restore leaves its staging folder present but empty.
    EXPECT_TRUE(fs::is_empty(after.data() / ".backup-work"));

    // With the old data folder gone, the snapshot and the feedback attachment are found
    // in the new one.
    fs::remove_all(before.data());
    auto snapshot_path = db::query_opt_text(*db, "SELECT file_path FROM session_snapshots WHERE id != ?1", "");
    ASSERT_TRUE(snapshot_path.ok() && snapshot_path->has_value());
    // A regular file at the stored path shows the snapshot row was rebased to a file that exists
    // in the new folder.
    EXPECT_TRUE(fs::is_regular_file(**snapshot_path)) << **snapshot_path;
    auto feedback_id = db::query_opt_text(*db, "SELECT feedback_id FROM feedback_attachments WHERE id != ?1", "");
    ASSERT_TRUE(feedback_id.ok() && feedback_id->has_value());
    const auto bundle = after.root() / "bundle.zel-feedback";
    // Exporting the feedback bundle reads the attachment through its stored path, so it only
    // succeeds if that path was moved into the new folder.
    auto exported = after.call("cmd_export_feedback_bundle",
                               {{"feedbackId", json::Value(**feedback_id)}, {"destPath", path_value(bundle)}});
    ASSERT_TRUE(exported.ok) << exported.body;
    auto zip = ZipReader::open(bundle);
    ASSERT_TRUE(zip.ok());
    // The attachment keeps its non-ASCII file name inside the bundle under the "attachments/"
    // prefix.
    EXPECT_EQ(*zip->read("attachments/01-ghi chú.txt", 100), "feedback attachment");
}

// The program's writer, libzip, writes 65,535 entries under a plain end record counting
// 0xFFFF, without ZIP64 records. All but two are of no folder a restore takes, which keeps
// the restore short.
TEST(RestoreBackup, AnArchiveOf65535EntriesIsRestored) {
    DataFolder folder;
    std::vector<std::pair<std::string, std::string>> entries{{"data.db", database_bytes(folder.root(), "new")},
                                                             {"evidence/S/f.pdf", "pdf"}};
    // Indices 2 to 65,534 add 65,533 empty entries, which with data.db and the one evidence file
    // makes 65,535 in all.
    for (int i = 2; i < 65'535; ++i) entries.emplace_back("other/" + std::to_string(i), "");
    const auto archive = folder.root() / "in.zip";
    write_file(archive, archive_bytes(folder.root(), entries));

    auto restored = folder.call("cmd_restore_backup", {{"sourcePath", path_value(archive)}});
    ASSERT_TRUE(restored.ok) << restored.body;
    // Only the evidence file appears in the folder's file map; none of the "other/" entries is
    // written.
    EXPECT_EQ(folder.files(), (std::map<std::string, std::string>{{"evidence/S/f.pdf", "pdf"}}));
    EXPECT_EQ(company_names(folder.data() / "data.db"), std::vector<std::string>{"new"});
}

// The restore writes the database and the evidence entry, skips archive entries under backups/,
// exports/ and at the top level besides data.db, and keeps files of the data folder that the
// archive does not name.
TEST(RestoreBackup, TakesWhatTheArchiveHoldsAndKeepsEverythingElse) {
    DataFolder folder;
    fs::create_directories(folder.data());
    write_file(folder.data() / "data.db", database_bytes(folder.root(), "old"));
    // The old database's -wal and -shm files must not outlive the replacement, since they belong
    // to the old file; the expected map below leaves both out.
    write_file(folder.data() / "data.db-wal", "frames of the old database");
    write_file(folder.data() / "data.db-shm", "index of the old log");
    write_file(folder.data() / "evidence" / "a" / "b.pdf", "old b");
    write_file(folder.data() / "evidence" / "a" / "kept.pdf", "not in the archive");
    write_file(folder.data() / "notes.txt", "the user's own");
    const auto archive = folder.root() / "in.zip";
    write_file(archive, archive_bytes(folder.root(), {{"data.db", database_bytes(folder.root(), "new")},
                                                      {"evidence/a/b.pdf", "new b"},
                                                      {"evidence/", ""},
                                                      {"backups/old.zip", "not taken"},
                                                      {"notes.txt", "not taken"},
                                                      {"exports/x.zip", "not taken"}}));

    auto restored = folder.call("cmd_restore_backup", {{"sourcePath", path_value(archive)}});
    ASSERT_TRUE(restored.ok) << restored.body;

    auto after = tree(folder.data());
    // erase returns 1 only if data.db was present; it is removed from the map because its content
    // is checked through its rows, not its bytes.
    EXPECT_EQ(after.erase("data.db"), 1u);
    // kept.pdf, which the archive does not hold, survives beside the replaced b.pdf, and the
    // archive's notes.txt did not overwrite the user's file.
    EXPECT_EQ(after, (std::map<std::string, std::string>{
                         {"evidence/a/b.pdf", "new b"},
                         {"evidence/a/kept.pdf", "not in the archive"},
                         {"notes.txt", "the user's own"},
                     }));
    // The catalog and templates folders exist afterwards even though the archive held nothing
    // under them.
    EXPECT_TRUE(fs::is_directory(folder.data() / "catalog"));
    EXPECT_TRUE(fs::is_directory(folder.data() / "templates"));
    EXPECT_EQ(company_names(folder.data() / "data.db"), std::vector<std::string>{"new"});
}

TEST(RestoreBackup, EvidencePathsOfAnotherMachineAreMovedToThisDataFolder) {
    DataFolder folder;
    // The database has the program's schema plus four evidence rows with foreign absolute paths: a
    // Windows path with backslashes, another machine's POSIX path, a path with no evidence folder,
    // and a path that climbs with "..".
    const std::string staged = our_database_made_by(
        folder.root(), "INSERT INTO evidence (id, response_id, file_name, file_path, file_hash, uploaded_at) VALUES"
                       " ('win', 'r', 'e1.pdf', 'C:\\Users\\an\\AppData\\Roaming\\Kestrova\\evidence\\S1\\K1\\e1.pdf', 'h', 't'),"
                       " ('other-user', 'r', 'e2.png', '/home/binh/.local/share/Kestrova/evidence/S1/K2/e2.png', 'h', 't'),"
                       " ('outside', 'r', 'e3.pdf', '/tmp/elsewhere/e3.pdf', 'h', 't'),"
                       " ('climbing', 'r', 'e4.pdf', '/home/binh/Kestrova/evidence/S1/../e4.pdf', 'h', 't')");
    const auto archive = folder.root() / "in.zip";
    write_file(archive, archive_bytes(folder.root(), {{"data.db", staged}}));
    // Called directly rather than through the command, so the result is a Status whose ok() is
    // checked.
    ASSERT_TRUE(backup::restore_backup(folder.env.services, archive).ok());

    // Rebased paths are absolute and use "/" separators, whatever separators the stored path used.
    const auto evidence = fs::absolute(folder.data()).string() + "/evidence/";
    // Only the two paths that run cleanly through an evidence folder are moved; the outside path
    // and the one holding ".." stay exactly as stored.
    EXPECT_EQ(evidence_paths(folder.data() / "data.db"),
              (std::vector<std::string>{"evidence|climbing|/home/binh/Kestrova/evidence/S1/../e4.pdf",
                                        "evidence|other-user|" + evidence + "S1/K2/e2.png",
                                        "evidence|outside|/tmp/elsewhere/e3.pdf",
                                        "evidence|win|" + evidence + "S1/K1/e1.pdf"}));
}

// Snapshot files and feedback attachments of another data folder are looked for in this
// one, their paths written as this data folder's writers write them; other paths stay.
TEST(RestoreBackup, SnapshotAndAttachmentPathsOfAnotherDataFolderAreMovedToThisOne) {
    // Each case pairs a stored path with what the restore must leave in the row. The cases show
    // that only paths of the expected depth below snapshots or feedback are moved: a file placed
    // directly under feedback, a path climbing with "..", a foreign folder, or an evidence path
    // stored as a snapshot all stay as they were.
    DataFolder folder;
    struct Case {
        const char* table;
        const char* stored;
        std::string after;  // empty: unchanged
    };
    const auto data = folder.data().string();
    const Case cases[] = {
        {"session_snapshots", "/home/binh/.local/share/Kestrova/snapshots/S1/snapshot-20260701-081530.json",
         data + "/snapshots/S1/snapshot-20260701-081530.json"},
        {"session_snapshots", "C:\\Users\\an\\AppData\\Roaming\\Kestrova\\snapshots\\S2\\snapshot-1.json",
         data + "/snapshots/S2/snapshot-1.json"},
        {"session_snapshots", "/tmp/elsewhere/snapshot-2.json", ""},
        {"session_snapshots", "/home/binh/Kestrova/snapshots/S1/../../x.json", ""},
        {"session_snapshots", "/home/binh/Kestrova/evidence/S1/K1/e1.pdf", ""},
        {"feedback_attachments", "/home/binh/.local/share/Kestrova/feedback/F1/A1/ảnh chụp.png",
         data + "/feedback/F1/A1/ảnh chụp.png"},
        {"feedback_attachments", "/tmp/secret.txt", ""},
        {"feedback_attachments", "/home/binh/Kestrova/feedback/F1/../../../etc/passwd", ""},
        {"feedback_attachments", "/home/binh/Kestrova/feedback/screenshot-1.png", ""},
    };
    // One INSERT per case, with ids r0, r1 and so on in order. The parent column is session_id for
    // snapshots and feedback_id for attachments, so the first case becomes "INSERT INTO
    // session_snapshots (id, session_id, created_at, file_path) VALUES ('r0', 'x', 't', '…')". The
    // stored paths are spliced in unescaped, so none may contain a single quote.
    std::string script;
    int n = 0;
    for (const auto& c : cases)
        script += std::string(" INSERT INTO ") + c.table + " (id, " +
                  (c.table == std::string("session_snapshots") ? "session_id" : "feedback_id") +
                  ", created_at, file_path) VALUES ('r" + std::to_string(n++) + "', 'x', 't', '" + c.stored + "');";
    const auto archive = folder.root() / "in.zip";
    write_file(archive, archive_bytes(folder.root(), {{"data.db", our_database_made_by(folder.root(), script)}}));
    auto restored = backup::restore_backup(folder.env.services, archive);
    ASSERT_TRUE(restored.ok()) << restored.error_text();

    auto db = db::Db::open(folder.data() / "data.db");
    ASSERT_TRUE(db.ok());
    // n restarts at zero so each case reads back the row id it was inserted under.
    n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        auto path = db::query_opt_text(*db, std::string("SELECT file_path FROM ") + c.table + " WHERE id = ?1",
                                       "r" + std::to_string(n++));
        ASSERT_TRUE(path.ok() && path->has_value());
        // An empty "after" means the stored path must come back unchanged.
        EXPECT_EQ(**path, c.after.empty() ? std::string(c.stored) : c.after);
    }
}

// A data folder with a database and files, an archive made from a table of entries, and
// what must hold afterwards: the reply, and whatever the restore wrote, all of it inside
// the data folder.
struct HostileCase {
    const char* name;
    // Builds the archive's bytes; the scratch folder is where the helpers make the database file
    // they embed.
    std::function<std::string(const fs::path& scratch)> archive;
    std::string reply;                                  // the error text, or "null"
    // For "data.db" the content string is not compared; the loop below checks the company name
    // instead.
    std::map<std::string, std::string> written = {};   // files that must be there afterwards
    // Runs before the data folder is snapshotted, and gets both the data folder and a folder
    // outside it that links can point to.
    std::function<void(const fs::path& data, const fs::path& outside)> arrange = {};
};

// A valid database of this program whose company is "new", which the checks use to tell it from
// the old one.
std::string good_database(const fs::path& scratch) { return database_bytes(scratch, "new"); }

// Entry index 1 is the 3,000-byte evidence file, the one the record-patching cases aim at.
std::string two_entries(const fs::path& scratch) {
    return archive_bytes(scratch, {{"data.db", good_database(scratch)}, {"evidence/S/K/f.pdf", std::string(3000, 'f')}});
}

// Places a symbolic link at data/name that points to the outside folder, creating the link's
// parent folders first; anything written through it would land outside.
void link_to_outside(const fs::path& data, const fs::path& outside, const char* name) {
    fs::create_directories((data / name).parent_path());
    fs::create_symlink(outside, data / name);
}

// Each hostile archive is restored over a folder holding an "old" database and evidence/old.pdf.
// The reply must equal the case's text. On an error the data folder must be byte-for-byte as
// before; on success only the listed files may be new. In every case the outside folder and the
// paths the escaping names aim at stay untouched.
TEST(RestoreBackup, HostileArchivesEachWithTheirResultAndNothingOutsideTheDataFolder) {
    // Used as the expected content for data.db, which the checks compare through its company name
    // rather than its bytes.
    const std::string new_db = "<new database>";
    const HostileCase cases[] = {
        {"names that leave the data folder are passed over",
         [](const fs::path& s) {
             // Parent references, a leading backslash, an absolute path and a drive letter are
             // each passed over without failing the restore, and only the plain evidence entry is
             // written.
             return archive_bytes(s, {{"data.db", good_database(s)},
                                      {"../x.txt", "x"},
                                      {"evidence/../../x.txt", "x"},
                                      {"evidence/a/../../../x.txt", "x"},
                                      {"\\x.txt", "x"},
                                      {"/tmp/x.txt", "x"},
                                      {"C:/x.txt", "x"},
                                      {"evidence/ok.txt", "ok"}});
         },
         "null",
         {{"data.db", new_db}, {"evidence/ok.txt", "ok"}}},
        {"names of a restore's own staging folders and marks are passed over",
         [](const fs::path& s) {
             // Names matching the restore's own mark files and staging folders, under evidence or
             // templates, are passed over so an archive cannot plant or overwrite them.
             return archive_bytes(s, {{"data.db", good_database(s)},
                                      {"evidence/.kestrova-restore-mark", "kestrova-swap-4:elsewhere"},
                                      {"evidence/.kestrova-restore-evidence-0123456789abcdef.mark", "mark"},
                                      {"evidence/.kestrova-restore-evidence-0123456789abcdef/new/S/a.pdf", "staged"},
                                      {"templates/t/.kestrova-restore-mark", "kestrova-swap-4:elsewhere"},
                                      {"evidence/ok.txt", "ok"}});
         },
         "null",
         {{"data.db", new_db}, {"evidence/ok.txt", "ok"}}},
        {"a symbolic link in the archive is passed over",
         [](const fs::path& s) {
             // The entry's data is the link target a symlink entry would carry.
             auto bytes = archive_bytes(s, {{"data.db", good_database(s)}, {"evidence/link", "/etc/passwd"}});
             // 0120777 is the POSIX mode of a symbolic link with all permission bits set, stored
             // in entry 1's external attributes.
             set_unix_mode(bytes, 1, 0120777);
             return bytes;
         },
         "null",
         {{"data.db", new_db}}},
        {"a linked folder inside the data folder is not followed", two_entries, "Not a directory: evidence/S/K/f.pdf",
         {}, [](const fs::path& data, const fs::path& outside) { link_to_outside(data, outside, "evidence/S"); }},
        {"a link at a file's place is replaced, not written through", two_entries, "null",
         {{"data.db", new_db}, {"evidence/S/K/f.pdf", std::string(3000, 'f')}},
         [](const fs::path& data, const fs::path& outside) {
             // The link's target holds "outside", and the outside snapshot check shows it is never
             // written; the expected map shows a regular file with the archive's content in the
             // link's place.
             write_file(outside / "target.pdf", "outside");
             fs::create_directories(data / "evidence/S/K");
             fs::create_symlink(outside / "target.pdf", data / "evidence/S/K/f.pdf");
         }},
        {"more bytes than declared",
         [](const fs::path& s) {
             // Two million bytes that compress well are stored while the header declares only
             // 1,000, and the restore reports the checksum error rather than writing on past the
             // declared size.
             auto bytes = archive_bytes(s, {{"data.db", good_database(s)}, {"evidence/bomb", std::string(2'000'000, 0)}});
             set_size(bytes, 1, 1000);
             return bytes;
         },
         kInvalidChecksum},
        {"huge declared sizes",
         [](const fs::path& s) {
             // 300 entries each declaring 0xFFFFFFF0 bytes add up to 300 × 4,294,967,280 =
             // 1,288,490,184,000 bytes, above the 1,048,576 MiB (1,099,511,627,776 bytes) total;
             // with 256 entries the sum would stay just under it.
             std::vector<std::pair<std::string, std::string>> entries{{"data.db", good_database(s)}};
             for (int i = 0; i < 300; ++i) entries.emplace_back("evidence/" + std::to_string(i), "small");
             auto bytes = archive_bytes(s, entries);
             for (size_t i = 1; i <= 300; ++i) set_size(bytes, i, 0xFFFFFFF0u);
             return bytes;
         },
         "Tệp ZIP vượt quá tổng dung lượng cho phép (tối đa 1048576 MiB)."},
        {"truncated", [](const fs::path& s) { auto b = two_entries(s); return b.substr(0, b.size() - 40); },
         "invalid Zip archive: Not a zip archive"},
        {"corrupt checksum", [](const fs::path& s) { auto b = two_entries(s); set_crc(b, 1, 1); return b; },
         kInvalidChecksum},
        {"encrypted entry", [](const fs::path& s) { auto b = two_entries(s); set_flags(b, 1, 1); return b; },
         kPasswordRequired},
        {"duplicate names",
         [](const fs::path& s) {
             // Renaming entry 2 to the name of entry 1 gives two records with the same name, which
             // the restore refuses by name.
             auto b = archive_bytes(s, {{"data.db", good_database(s)}, {"evidence/a", "1"}, {"evidence/b", "2"}});
             set_name(b, 2, "evidence/a");
             return b;
         },
         "Tệp ZIP có hai mục trùng tên: evidence/a"},
        {"names that are not text, which a backup would write as one name",
         [](const fs::path& s) {
             // The two placeholder names are rewritten to hold a lone 0xFF and a lone 0xFE byte,
             // neither of which is valid UTF-8; the error shows the first of them with the byte
             // escaped.
             auto b = archive_bytes(s, {{"data.db", good_database(s)},
                                        {"evidence/ok.txt", "ok"},
                                        {"evidence/x/_1.txt", "ff"},
                                        {"evidence/x/-1.txt", "fe"}});
             set_name(b, 2, "evidence/x/\xFF" "1.txt");
             set_name(b, 3, "evidence/x/\xFE" "1.txt");
             return b;
         },
         "Một mục của tệp ZIP có tên không phải văn bản UTF-8: evidence/x/\\xff1.txt"},
        {"a name holding a NUL byte, which would be restored cut short at it",
         [](const fs::path& s) {
             auto b = archive_bytes(s, {{"data.db", good_database(s)}, {"evidence/x/a_b.txt", "nul"}});
             // The explicit length of 18 keeps the NUL and the "b.txt" after it; built from a
             // plain C string, the name would stop at "a".
             set_name(b, 1, std::string("evidence/x/a\0b.txt", 18));
             return b;
         },
         "Một mục của tệp ZIP có tên chứa byte NUL: evidence/x/a\\x00b.txt"},
        {"a name holding a NUL byte, behind a clean copy of the directory that a second end record in the comment "
         "states",
         [](const fs::path& s) {
             // A central directory holding the NUL name is followed by an end record whose comment
             // holds a clean copy of that directory and a second end record pointing at the copy,
             // so a reader that took the last end record in the file would see only clean names.
             const std::vector<RecordEntry> stored{{"data.db", good_database(s), ""},
                                                   {std::string("evidence/S/a\0b.jpg", 18), "jpeg", ""}};
             auto copy = stored;
             copy[1].name = "evidence/S/a b.jpg";
             const std::string locals = local_records(stored);
             const std::string directory = central_directory(stored);
             const std::string clean = central_directory(copy);
             // Judging by its uses, end_record takes an entry count, a directory size, a directory
             // offset and a comment length. The clean copy starts after the local records, the
             // real directory and the first end record's 22 fixed bytes, so its offset is
             // locals.size() + directory.size() + 22.
             const std::string comment = clean + end_record(2, clean.size(), locals.size() + directory.size() + 22, 0);
             return locals + directory + end_record(2, directory.size(), locals.size(), comment.size()) + comment;
         },
         "Một mục của tệp ZIP có tên chứa byte NUL: evidence/S/a\\x00b.jpg"},
        {"a UTF-8 name the archive does not mark as UTF-8 is kept",
         [](const fs::path& s) {
             auto b = archive_bytes(s, {{"data.db", good_database(s)}, {"evidence/bi__n.txt", "text"}});
             // The name bytes are valid UTF-8 even though the entry's UTF-8 flag is not set, and
             // the file is written under that decoded name.
             set_name(b, 1, "evidence/bi\xC3\xAA" "n.txt");
             return b;
         },
         "null",
         {{"data.db", new_db}, {"evidence/biên.txt", "text"}}},
        {"names that differ only in separators",
         [](const fs::path& s) {
             // The doubled slash names the same path as "evidence/a", and the error names the
             // later entry.
             return archive_bytes(s, {{"data.db", good_database(s)}, {"evidence/a", "1"}, {"evidence//a", "2"}});
         },
         "Tệp ZIP có hai mục cùng một đường dẫn: evidence//a"},
        {"the database named twice",
         [](const fs::path& s) {
             return archive_bytes(s, {{"data.db", good_database(s)}, {"evidence/a", "1"}, {"./data.db", "other"}});
         },
         "Tệp ZIP có hai mục cùng một đường dẫn: ./data.db"},
        {"a file named twice through a dot and a backslash",
         [](const fs::path& s) {
             // Backslashes and a "." part normalise to the same path as "evidence/S/a".
             return archive_bytes(s, {{"data.db", good_database(s)}, {"evidence/S/a", "1"}, {"evidence\\.\\S/a", "2"}});
         },
         "Tệp ZIP có hai mục cùng một đường dẫn: evidence\\.\\S/a"},
        {"a data.db that is no database",
         [](const fs::path& s) { return archive_bytes(s, {{"data.db", "SQLite format 3? no"}, {"evidence/x", "x"}}); },
         "file is not a database"},
        {"a damaged database",
         [](const fs::path& s) {
             // Everything from byte 4,096 on is overwritten, keeping the first page under SQLite's
             // default page size, so the file still opens but its content is damaged.
             std::string db = database_bytes(s, "new");
             for (size_t i = 4096; i < db.size(); ++i) db[i] = static_cast<char>(0xA5);
             return archive_bytes(s, {{"data.db", db}});
         },
         "database disk image is malformed"},
        {"no data.db", [](const fs::path& s) { return archive_bytes(s, {{"evidence/S/K/f.pdf", "f"}}); },
         backup::kNoDatabaseInBackup},
        {"data.db only as a folder",
         [](const fs::path& s) { return archive_bytes(s, {{"data.db/", ""}, {"evidence/f.pdf", "f"}}); },
         backup::kNoDatabaseInBackup},
        {"not an archive", [](const fs::path&) { return std::string("PK but not really"); },
         "invalid Zip archive: Not a zip archive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataFolder folder;
        // A folder beside the data folder that the arrange links can point into; its tree must be
        // identical afterwards.
        const fs::path outside = folder.root() / "outside";
        fs::create_directories(outside);
        fs::create_directories(folder.data());
        write_file(folder.data() / "data.db", database_bytes(folder.root(), "old"));
        write_file(folder.data() / "evidence" / "old.pdf", "old evidence");
        // Arranged before the snapshot, so the links or files it places count as the folder's
        // prior state.
        if (c.arrange) c.arrange(folder.data(), outside);
        const auto before = tree(folder.data());
        const auto outside_before = tree(outside);
        const auto archive = folder.root() / "hostile.zip";
        write_file(archive, c.archive(folder.root()));

        auto reply = folder.call("cmd_restore_backup", {{"sourcePath", path_value(archive)}});
        EXPECT_EQ(reply.body, c.reply);
        // The command succeeds exactly when the expected reply is "null".
        EXPECT_EQ(reply.ok, c.reply == "null");

        EXPECT_EQ(tree(outside), outside_before);
        // The escaping names would resolve to x.txt in the test's root folder or to /tmp/x.txt,
        // and neither may have been created.
        EXPECT_FALSE(fs::exists(folder.root() / "x.txt"));
        EXPECT_FALSE(fs::exists("/tmp/x.txt"));
        auto after = tree(folder.data());
        // A refused archive must leave every file of the data folder, the old database included,
        // exactly as before.
        if (c.reply != "null") {
            EXPECT_EQ(after, before);
            continue;
        }
        for (const auto& [name, content] : c.written) {
            ASSERT_TRUE(after.count(name)) << name;
            if (name == "data.db") EXPECT_EQ(company_names(folder.data() / "data.db"), std::vector<std::string>{"new"});
            else EXPECT_EQ(after[name], content) << name;
        }
        // The pre-existing evidence file, which no archive replaces, must survive a successful
        // restore.
        EXPECT_EQ(after["evidence/old.pdf"], "old evidence");
        // Any file that was neither there before nor listed by the case was written by the restore
        // without leave.
        for (const auto& [name, content] : after)
            EXPECT_TRUE(before.count(name) || c.written.count(name)) << "unexpected " << name;
    }
}

// With no database in the archive the restore stops before making anything, so a data folder that
// did not exist is still absent.
TEST(RestoreBackup, ArchiveWithoutDatabaseWritesNothingAtAll) {
    DataFolder folder;
    const auto archive = folder.root() / "in.zip";
    write_file(archive, archive_bytes(folder.root(), {{"evidence/a.pdf", "a"}}));
    auto reply = folder.call("cmd_restore_backup", {{"sourcePath", path_value(archive)}});
    EXPECT_EQ(reply.body, "Không tìm thấy data.db trong bản sao lưu.");
    EXPECT_FALSE(fs::exists(folder.data()));
}

// A restore of an archive whose data.db `database` makes (from the test's root folder) is
// refused with `text`, and the seeded data folder stays as it was.
void expect_database_refused(const std::function<std::string(const fs::path&)>& database,
                             const std::string& text = backup::kNotOurDatabase) {
    DataFolder folder;
    folder.seed();
    // Rows and files are snapshotted before the call, so a refusal that wrote anything, such as
    // the archive's new evidence file, shows up as a difference.
    const auto rows_before = database_rows(folder.data() / "data.db");
    const auto files_before = tree(folder.data());
    const auto archive = folder.root() / "in.zip";
    write_file(archive,
               archive_bytes(folder.root(), {{"data.db", database(folder.root())}, {"evidence/S/K/new.pdf", "new"}}));

    auto reply = folder.call("cmd_restore_backup", {{"sourcePath", path_value(archive)}});
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.body, text);
    EXPECT_EQ(tree(folder.data()), files_before);
    EXPECT_EQ(database_rows(folder.data() / "data.db"), rows_before);
    // Even a refused restore leaves its staging folder empty.
    EXPECT_TRUE(fs::is_empty(folder.data() / ".backup-work"));
}

// A data.db without this program's core tables would replace every session, answer and
// the company with nothing: refused, and the data folder stays as it was.
TEST(RestoreBackup, DatabaseWithoutOurTablesIsRefusedBeforeAnythingIsWritten) {
    // Each case is an SQL script building a database that lacks a usable company, sessions and
    // responses table; "-" stands for a file of zero bytes.
    const std::pair<const char*, std::string> cases[] = {
        {"0 bytes", "-"},
        {"an empty database", "PRAGMA user_version = 7;"},
        {"another program's database", "CREATE TABLE t(x); INSERT INTO t VALUES ('theirs');"},
        {"no answers table",
         "CREATE TABLE company(id TEXT PRIMARY KEY); CREATE TABLE sessions(id TEXT PRIMARY KEY);"},
        {"no company table",
         "CREATE TABLE sessions(id TEXT PRIMARY KEY); CREATE TABLE responses(id TEXT PRIMARY KEY);"},
        {"a view in place of a table",
         "CREATE TABLE company(id TEXT PRIMARY KEY); CREATE TABLE sessions(id TEXT PRIMARY KEY);"
         " CREATE VIEW responses AS SELECT 1 AS id;"},
        {"the three tables in a text encoding the program never writes",
         "PRAGMA encoding = 'UTF-16le'; CREATE TABLE company(id TEXT PRIMARY KEY);"
         " CREATE TABLE sessions(id TEXT PRIMARY KEY); CREATE TABLE responses(id TEXT PRIMARY KEY);"},
    };
    for (const auto& [name, script] : cases) {
        SCOPED_TRACE(name);
        expect_database_refused([&](const fs::path& root) {
            // The "-" case makes the data.db entry empty rather than running a script.
            return script == "-" ? std::string() : database_made_by(root, script);
        });
    }
}

// A data.db with the core tables that the program still cannot read would make every
// command that reads data fail once it is in place: refused, naming the table where the
// schema steps can tell, and the data folder unchanged.
TEST(RestoreBackup, DatabaseTheProgramCannotReadIsRefusedBeforeAnythingIsWritten) {
    const struct {
        const char* name;
        std::function<std::string(const fs::path&)> database;
        std::string text;
    } cases[] = {
        {"the three tables with other columns",
         [](const fs::path& s) {
             // The three tables exist but with foreign columns, so the refusal is the generic one
             // rather than one naming a column.
             return database_made_by(
                 s, "CREATE TABLE company(id TEXT PRIMARY KEY, nom TEXT); INSERT INTO company VALUES ('c', 'Acme');"
                    " CREATE TABLE sessions(id TEXT PRIMARY KEY, titre TEXT); INSERT INTO sessions VALUES ('s', 'Audit');"
                    " CREATE TABLE responses(id TEXT PRIMARY KEY, session TEXT, valeur TEXT);"
                    " INSERT INTO responses VALUES ('r', 's', 'oui');");
         },
         backup::kNotOurDatabase},
        {"our company table, the other two not ours",
         [](const fs::path& s) {
             return database_made_by(
                 s, "CREATE TABLE company(id TEXT PRIMARY KEY, name TEXT NOT NULL, tax_code TEXT, industry TEXT,"
                    " address TEXT, contact_person TEXT, contact_phone TEXT);"
                    " INSERT INTO company (id, name) VALUES ('c', 'Acme');"
                    " CREATE TABLE sessions(id TEXT PRIMARY KEY, titre TEXT);"
                    " CREATE TABLE responses(id TEXT PRIMARY KEY, valeur TEXT);");
         },
         backup::kNotOurDatabase},
        {"our schema with the answers' values under another name",
         [](const fs::path& s) {
             // The response column renamed leaves the responses table without the column the
             // program reads, and the database is refused as not ours.
             return our_database_made_by(s, "ALTER TABLE responses RENAME COLUMN response TO answer;");
         },
         backup::kNotOurDatabase},
        {"our schema with a sessions' column the steps do not add missing",
         [](const fs::path& s) { return our_database_made_by(s, "ALTER TABLE sessions DROP COLUMN period_label;"); },
         "Bảng sessions trong data.db của bản sao lưu thiếu cột period_label."},
        {"our schema with a value of the wrong type",
         [](const fs::path& s) {
             // The session's name is stored as a blob literal, which the reader refuses, and the
             // message names the column and the row id "s".
             return our_database_made_by(s, "INSERT INTO sessions (id, name, period_label, created_at, updated_at)"
                                             " VALUES ('s', x'4175646974', 'p', 't', 't');");
         },
         "Bảng sessions trong data.db của bản sao lưu có giá trị không đọc được ở cột name của dòng s."},
        {"our schema with a required value missing",
         [](const fs::path& s) {
             // CREATE TABLE … AS SELECT copies the columns without their constraints, so a row
             // with only an id can be inserted; reading the company then fails on the NOT NULL
             // rule the program's own schema holds.
             return our_database_made_by(s, "ALTER TABLE company RENAME TO kept; CREATE TABLE company AS SELECT * FROM kept;"
                                             " DROP TABLE kept; INSERT INTO company (id) VALUES ('c');");
         },
         "Bảng company trong data.db của bản sao lưu có dòng không đọc được: NOT NULL constraint failed: company.name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expect_database_refused(c.database, c.text);
    }
}

// The database of a backup of a seeded data folder (sessions, answers, evidence, a
// snapshot, feedback, the official libraries), changed by `script`.
std::string seeded_database_changed_by(const fs::path& scratch, const std::string& script) {
    // A seeded folder supplies a database with sessions, answers, evidence, a snapshot and
    // feedback, which the script then changes.
    DataFolder source;
    source.seed();
    const auto path = scratch / ".seeded.db";
    {
        // VACUUM INTO writes a compact copy of the seeded database into the scratch folder; the
        // block closes the source handle before the copy is used.
        auto db = db::Db::open(source.data() / "data.db");
        EXPECT_TRUE(db.ok());
        if (db.ok()) run_script(*db, "VACUUM INTO '" + path.string() + "'");
    }
    // The script runs on the copy, not on the seeded folder's own database.
    return database_file_bytes(path, [&](db::Db& db) { run_script(db, script); });
}

// Every object of a database's schema, without its place in the file.
std::vector<std::string> schema_of(const fs::path& file) {
    std::vector<std::string> objects;
    auto db = db::Db::open(file);
    EXPECT_TRUE(db.ok());
    if (!db.ok()) return objects;
    // rootpage is left out, so two databases with the same objects compare equal even when their
    // pages lie differently.
    auto rows = db::Stmt::prepare(*db, "SELECT type || '|' || name || '|' || tbl_name || '|' || coalesce(sql, '')"
                                       " FROM sqlite_master ORDER BY name");
    EXPECT_TRUE(rows.ok()) << rows.error_text();
    while (rows.ok() && *rows->step()) objects.push_back(*rows->text(0));
    return objects;
}

// Runs `change` on the file's schema text, as a damaged or hostile file could hold it.
std::string schema_edit(const std::string& change) {
    // writable_schema allows UPDATE and INSERT on sqlite_master, storing schema text that the
    // normal statements would refuse to create.
    return "PRAGMA writable_schema = ON; " + change + " PRAGMA writable_schema = OFF;";
}

// Whatever a backup's database holds besides the program's tables and rows (triggers of
// any spelling, views, indexes, collations, constraints, other columns and tables) would
// run inside the program or break its commands once in place. None of it reaches the data
// folder: the restored file has exactly the schema the program makes, the rows come
// across, and an answer saved adds exactly one, a backup is made, the disclaimer is
// accepted and evidence is attached.
TEST(RestoreBackup, WhatABackupHoldsBesidesItsRowsNeverReachesTheDataFolder) {
    // Each case adds something beyond the program's own tables and rows; after the restore the
    // schema must equal a fresh folder's, and saving, backing up, accepting the disclaimer and
    // attaching evidence must all work.
    const std::string every_earlier_answer_deleted =
        "CREATE TRIGGER t AFTER INSERT ON responses BEGIN DELETE FROM responses WHERE id <> NEW.id; END;";
    const std::pair<const char*, std::string> cases[] = {
        {"a trigger deleting every earlier answer at the next save", every_earlier_answer_deleted},
        {"the same trigger typed TRIGGER",
         every_earlier_answer_deleted + schema_edit("UPDATE sqlite_master SET type = 'TRIGGER' WHERE name = 't';")},
        {"the same trigger typed Trigger",
         every_earlier_answer_deleted + schema_edit("UPDATE sqlite_master SET type = 'Trigger' WHERE name = 't';")},
        {"a trigger refusing every save",
         "CREATE TRIGGER t BEFORE INSERT ON responses BEGIN SELECT RAISE(ABORT, 'no'); END;"},
        {"a trigger emptying the answers when the schema version is written",
         "CREATE TRIGGER t AFTER UPDATE ON schema_meta BEGIN DELETE FROM responses; END;"},
        {"a trigger deleting the sessions when an evidence path is rebased",
         "CREATE TRIGGER t AFTER UPDATE ON evidence BEGIN DELETE FROM sessions; END;"},
        {"a view beside the tables", "CREATE VIEW answered AS SELECT id FROM responses;"},
        {"a view typed VIEW in place of a table the schema makes again",
         "DROP TABLE findings; CREATE VIEW findings AS SELECT * FROM responses;" +
             schema_edit("UPDATE sqlite_master SET type = 'VIEW' WHERE name = 'findings';")},
        {"an index calling a function this build lacks",
         "CREATE INDEX ix ON responses(lower(notes));" +
             schema_edit("UPDATE sqlite_master SET sql = replace(sql, 'lower', 'nosuchfn') WHERE name = 'ix';")},
        {"a partial index calling a function this build lacks",
         "CREATE INDEX ix ON responses(notes) WHERE length(notes) > 0;" +
             schema_edit("UPDATE sqlite_master SET sql = replace(sql, 'length', 'sin') WHERE name = 'ix';")},
        {"a collation this build lacks on a column",
         schema_edit("UPDATE sqlite_master SET sql = replace(sql, ' notes TEXT,', ' notes TEXT COLLATE nosuch,')"
                     " WHERE name = 'responses';")},
        {"a CHECK that no answer passes",
         schema_edit("UPDATE sqlite_master SET sql = replace(sql, 'response TEXT,', 'response TEXT"
                     " CHECK (response = ''never''),') WHERE name = 'responses';")},
        {"a generated column calling a function this build lacks",
         schema_edit("UPDATE sqlite_master SET sql = replace(sql, ' notes TEXT,', ' notes TEXT, g TEXT GENERATED ALWAYS"
                     " AS (nosuchfn(notes)) VIRTUAL,') WHERE name = 'responses';")},
        {"an extra required column without a default",
         "ALTER TABLE responses ADD COLUMN extra TEXT NOT NULL DEFAULT 'x';" +
             schema_edit("UPDATE sqlite_master SET sql = replace(sql, ' DEFAULT ''x''', '') WHERE name = 'responses';")},
        {"a column of another release beside ours",
         "ALTER TABLE sessions ADD COLUMN legacy_flag INTEGER; UPDATE sessions SET legacy_flag = 1;"},
        {"settings without their key",
         "INSERT INTO settings VALUES ('demo_mode', 'false'); CREATE TABLE kept AS SELECT * FROM settings;"
         " DROP TABLE settings; ALTER TABLE kept RENAME TO settings;"},
        {"another table and a virtual table of a module this build lacks",
         "CREATE TABLE extra(x); INSERT INTO extra VALUES ('theirs');" +
             schema_edit("INSERT INTO sqlite_master VALUES ('table', 'v', 'v', 0,"
                         " 'CREATE VIRTUAL TABLE v USING nosuchmodule(a)');")},
    };
    // A command run on an empty DataFolder leaves the schema the program makes, which every
    // restored file must match exactly.
    DataFolder fresh;
    ASSERT_TRUE(fresh.call("cmd_list_sessions", {}).ok);
    const auto program_schema = schema_of(fresh.data() / "data.db");
    for (const auto& [name, script] : cases) {
        SCOPED_TRACE(name);
        DataFolder folder;
        const auto archive = folder.root() / "in.zip";
        write_file(archive, archive_bytes(folder.root(), {{"data.db", seeded_database_changed_by(folder.root(), script)}}));
        auto restored = folder.call("cmd_restore_backup", {{"sourcePath", path_value(archive)}});
        EXPECT_TRUE(restored.ok) << restored.body;
        if (!restored.ok) continue;
        EXPECT_EQ(schema_of(folder.data() / "data.db"), program_schema);

        // The seeded data holds one session with three answers, and both must still be listed.
        auto sessions = folder.ok("cmd_list_sessions", {}).as_array();
        ASSERT_EQ(sessions.size(), 1u);
        EXPECT_EQ(folder.ok("cmd_list_responses", {{"sessionId", *sessions[0].find("id")}}).as_array().size(), 3u);
        auto session = folder.ok("cmd_create_session", {{"name", json::Value("Lần 2")}, {"periodLabel", json::Value("2027")}});
        auto answer = folder.ok("cmd_save_response", {{"sessionId", *session.find("id")},
                                                      {"stableKey", json::Value("VN::C::9")},
                                                      {"response", json::Value("FAIL")}});
        auto db = db::Db::open(folder.data() / "data.db");
        ASSERT_TRUE(db.ok());
        // The seeded three answers plus the one just saved make four; a trigger that deleted or
        // refused rows would change this count.
        EXPECT_EQ(*db::query_count(*db, "SELECT COUNT(*) FROM responses"), 4);
        auto backed_up = folder.call("cmd_create_backup", {{"destPath", path_value(folder.root() / "again.zip")}});
        EXPECT_TRUE(backed_up.ok) << backed_up.body;
        EXPECT_TRUE(folder.call("cmd_accept_disclaimer", {}).ok);
        const json::Value* answer_id = answer.find("id");
        if (answer_id == nullptr) continue;  // the failed save is reported above
        write_file(folder.root() / "scan.pdf", "scan");
        auto attached = folder.call("cmd_attach_evidence", {{"responseId", *answer_id},
                                                            {"sourcePath", path_value(folder.root() / "scan.pdf")}});
        EXPECT_TRUE(attached.ok) << attached.body;
    }
}

// Every table the program reads is read whole before the file is taken: a column renamed
// or a value of a type its reader refuses would make a command fail on every call later,
// and a key given twice would lose one of its rows. The text names the table.
TEST(RestoreBackup, DatabaseWhoseOtherTablesTheCommandsCannotReadIsRefused) {
    // Copies the first row of "kept" once more, so the table holds a row whose key appears twice.
    const std::string a_row_again = "INSERT INTO kept SELECT * FROM kept LIMIT 1;";
    const struct {
        const char* name;
        std::string script;
        std::string text;
    } cases[] = {
        {"the evidence hash under another name", "ALTER TABLE evidence RENAME COLUMN file_hash TO digest;",
         "Bảng evidence trong data.db của bản sao lưu thiếu cột file_hash."},
        {"the evidence path under another name", "ALTER TABLE evidence RENAME COLUMN file_path TO place;",
         "Bảng evidence trong data.db của bản sao lưu thiếu cột file_path."},
        {"an evidence file name as a blob", "UPDATE evidence SET id = 'e' || rowid, file_name = x'6162';",
         "Bảng evidence trong data.db của bản sao lưu có giá trị không đọc được ở cột file_name của dòng e1."},
        {"a setting's value as a blob",
         "INSERT OR REPLACE INTO settings (key, value) VALUES ('active_library_id', x'6162');",
         "Bảng settings trong data.db của bản sao lưu có giá trị không đọc được ở cột value của dòng"
         " active_library_id."},
        {"a feedback title as a blob", "UPDATE feedback_items SET id = 'f1', title = x'6162';",
         "Bảng feedback_items trong data.db của bản sao lưu có giá trị không đọc được ở cột title của dòng f1."},
        {"a table of answers missing", "DROP TABLE responses;", backup::kNotOurDatabase},
        {"settings without their key, one key twice",
         "INSERT INTO settings VALUES ('demo_mode', 'false'); CREATE TABLE kept AS SELECT * FROM settings;" + a_row_again +
             " DROP TABLE settings; ALTER TABLE kept RENAME TO settings;",
         "Bảng settings trong data.db của bản sao lưu có hai dòng cùng khóa (key)."},
        {"answers without their key, one requirement answered twice in a session",
         "CREATE TABLE kept AS SELECT * FROM responses;" + a_row_again +
             " UPDATE kept SET id = 'twice' WHERE rowid = (SELECT max(rowid) FROM kept);"
             " DROP TABLE responses; ALTER TABLE kept RENAME TO responses;",
         "Bảng responses trong data.db của bản sao lưu có hai dòng cùng khóa (session_id, stable_key)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expect_database_refused([&](const fs::path& root) { return seeded_database_changed_by(root, c.script); },
                                c.text);
    }
}

// A database of this program is taken whatever its age and however empty, an older one
// brought up to date on its way in; the commands read it afterwards.
TEST(RestoreBackup, DatabasesOfThisProgramAreTakenAndReadByTheCommands) {
    struct Case {
        const char* name;
        std::function<std::string(const fs::path& scratch)> archive;
        std::function<void(DataFolder& restored)> check;
    };
    // Runs a command that must succeed and returns its reply as a JSON array.
    auto rows_of = [](DataFolder& folder, std::string_view command,
                      std::initializer_list<std::pair<const std::string, json::Value>> args) {
        return folder.ok(command, args).as_array();
    };
    const Case cases[] = {
        {"an older release's database",
         [](const fs::path& s) {
             // The older release's schema and rows come from a SQL fixture file and are loaded
             // into a fresh database file.
             const auto older = database_made_by(s, read_file(fs::path(KESTROVA_FIXTURES) / "older_release.sql"));
             return archive_bytes(s, {{"data.db", older}});
         },
         [&](DataFolder& f) {
             // Brought up to date by the restore itself, before any command opened it.
             auto db = db::Db::open(f.data() / "data.db");
             ASSERT_TRUE(db.ok());
             // The restore raises the schema version to 15 and keeps the older rows' values.
             EXPECT_EQ(*db::query_opt_text(*db, "SELECT value FROM schema_meta WHERE key = ?1", "schema_version"), "15");
             EXPECT_EQ(*db::query_opt_text(*db, "SELECT response FROM responses WHERE id = ?1", "r-site-no"), "FAIL");
             EXPECT_EQ(f.ok("cmd_get_company", {}).find("name")->as_string(), "Công ty Xây dựng An Phú");
             EXPECT_EQ(rows_of(f, "cmd_list_sessions", {}).size(), 4u);
             EXPECT_EQ(rows_of(f, "cmd_list_responses", {{"sessionId", json::Value("s-site")}}).size(), 4u);
         }},
        {"ours, new, without company or sessions",
         [](const fs::path& s) { return archive_bytes(s, {{"data.db", our_database_made_by(s, "")}}); },
         [&](DataFolder& f) {
             // An empty company is returned as JSON null rather than as an error.
             EXPECT_EQ(f.call("cmd_get_company", {}).body, "null");
             EXPECT_TRUE(rows_of(f, "cmd_list_sessions", {}).empty());
         }},
        {"ours with rows, from a backup",
         [](const fs::path& s) {
             // A real backup made by the create command, so its entries are exactly what this
             // program writes.
             DataFolder source;
             source.seed();
             const auto archive = s / "seeded.zip";
             source.ok("cmd_create_backup", {{"destPath", path_value(archive)}});
             return read_file(archive);
         },
         [&](DataFolder& f) {
             auto sessions = rows_of(f, "cmd_list_sessions", {});
             ASSERT_EQ(sessions.size(), 1u);
             EXPECT_EQ(sessions[0].find("name")->as_string(), "Kiểm tra");
             EXPECT_EQ(rows_of(f, "cmd_list_responses", {{"sessionId", *sessions[0].find("id")}}).size(), 3u);
         }},
        {"ours with rows, a table the schema makes again dropped",
         [](const fs::path& s) {
             // The findings table is missing from the backup, and the restored schema makes it
             // again, empty.
             return archive_bytes(s, {{"data.db", seeded_database_changed_by(s, "DROP TABLE findings;")}});
         },
         [&](DataFolder& f) {
             auto sessions = rows_of(f, "cmd_list_sessions", {});
             ASSERT_EQ(sessions.size(), 1u);
             EXPECT_TRUE(rows_of(f, "cmd_list_findings", {{"sessionId", *sessions[0].find("id")}}).empty());
             EXPECT_EQ(rows_of(f, "cmd_list_responses", {{"sessionId", *sessions[0].find("id")}}).size(), 3u);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataFolder folder;
        const auto archive = folder.root() / "in.zip";
        write_file(archive, c.archive(folder.root()));
        auto reply = folder.call("cmd_restore_backup", {{"sourcePath", path_value(archive)}});
        ASSERT_TRUE(reply.ok) << reply.body;
        c.check(folder);
    }
}

// A file change in progress is recorded in the settings, and the next open of the database
// carries it out in the data folder. Such a record in a backup is the other folder's work,
// never the user's data: the restore leaves it behind, so the exit backups, the evidence
// and the restored database stay where they are.
TEST(RestoreBackup, RecordsOfFileChangesInProgressAreNotTakenFromABackup) {
    // Each case stores a pending file-move record in the backup's settings. Whether it clears the
    // exit backups or the evidence, or moves data.db, it must not run after the restore.
    const struct {
        const char* name;
        std::string key;
        std::string record;
    } cases[] = {
        {"the exit backups cleared, as an older release recorded it", "pending_file_moves",
         R"({"ready":true,"moves":[],"replace":["backups"]})"},
        {"every evidence file cleared", "pending_file_moves/t1",
         R"({"ready":true,"moves":[],"token":"t1","replace":["evidence"]})"},
        {"the database moved away", "pending_file_moves/t2",
         R"({"ready":true,"moves":[{"temporary":"data.db","target":"evidence/old.db"}],"token":"t2"})"},
        {"a database the archive brings as evidence moved in its place", "pending_file_moves/t3",
         R"({"ready":true,"moves":[{"temporary":"evidence/S/K/x.db","target":"data.db"}],"token":"t3"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataFolder folder;
        folder.seed();
        // Two exit backups already in the data folder that a "replace backups" record would clear.
        write_file(folder.data() / "backups" / "backup-20261201-080000.zip", "an exit backup");
        write_file(folder.data() / "backups" / "backup-20261202-080000.zip", "another exit backup");
        // A valid database placed in the archive as an evidence file, which one of the records
        // tries to move into the database's place.
        const std::string evidence_db = database_bytes(folder.root(), "unchecked");
        const std::string restored_db = seeded_database_changed_by(
            folder.root(), "UPDATE sessions SET name = 'Từ bản sao lưu'; INSERT INTO settings (key, value) VALUES ('" +
                               c.key + "', '" + c.record + "');");
        const auto archive = folder.root() / "in.zip";
        write_file(archive, archive_bytes(folder.root(), {{"data.db", restored_db}, {"evidence/S/K/x.db", evidence_db}}));
        // Expected: the folder as it was, plus the archive's evidence file.
        auto expected = tree(folder.data());
        expected["evidence/S/K/x.db"] = evidence_db;

        auto restored = folder.call("cmd_restore_backup", {{"sourcePath", path_value(archive)}});
        ASSERT_TRUE(restored.ok) << restored.body;
        auto sessions = folder.ok("cmd_list_sessions", {}).as_array();
        ASSERT_EQ(sessions.size(), 1u);
        EXPECT_EQ(sessions[0].find("name")->as_string(), "Từ bản sao lưu");

        auto db = db::Db::open(folder.data() / "data.db");
        ASSERT_TRUE(db.ok());
        // GLOB with a trailing "*" matches both the older bare key and the token-suffixed keys,
        // and none may remain.
        EXPECT_EQ(*db::query_count(*db, "SELECT COUNT(*) FROM settings WHERE key GLOB 'pending_file_moves*'"), 0);
        auto after = tree(folder.data());
        // The database and its -wal and -shm files change with the restore, so they are left out
        // of both maps before comparing.
        for (auto* files : {&expected, &after})
            for (const char* name : {"data.db", "data.db-wal", "data.db-shm"}) files->erase(name);
        EXPECT_EQ(after, expected);
    }
}

// Entries whose path in the data folder the system cannot name (a part beyond NAME_MAX,
// the whole from PATH_MAX on) would be written through folder handles but left out of
// every later backup: the archive is refused before anything is written, naming the
// entry. An entry right at both limits is taken, and backed up again.
TEST(RestoreBackup, EntryPathsTooLongForTheSystemAreRefusedBeforeAnythingIsWritten) {
    DataFolder folder;
    fs::create_directories(folder.data());
    write_file(folder.data() / "data.db", database_bytes(folder.root(), "old"));
    write_file(folder.data() / "evidence" / "old.pdf", "old evidence");
    // "evidence", folders of up to 255 bytes and a file name of `last` bytes, `length` bytes in all.
    auto name_of_length = [](std::size_t length, std::size_t last) {
        std::string name = "evidence";
        // Counts the bytes left for folder parts, each with its "/". For length 20 and last 5 this
        // gives 20 − 8 − 1 − 5 = 6, one folder of 5 bytes, so the name is "evidence/ddddd/fffff".
        std::size_t folders = length - name.size() - 1 - last;  // each folder with its "/"
        while (folders > 0) {
            std::size_t part = std::min<std::size_t>(255, folders - 1);
            // If 257 bytes remain, a 255-byte part would leave one byte, a "/" with nothing after
            // it, so the part shrinks to 254 and a 1-byte folder follows.
            if (folders - 1 - part == 1) --part;  // a "/" alone would be an empty part
            name += "/" + std::string(part, 'd');
            folders -= 1 + part;
        }
        return name + "/" + std::string(last, 'f');
    };
    // Bytes left for the entry name after the data folder and its "/", so that the joined path is
    // 4,095 bytes long; a 40-byte folder leaves 4,054.
    const std::size_t room = 4095 - folder.data().string().size() - 1;  // for the name, below PATH_MAX
    std::string deep = "evidence";
    // 2,100 levels of "/a" plus "/f.pdf" make a name of 8 + 4,200 + 6 = 4,214 bytes, all of whose
    // parts are short.
    for (int i = 0; i < 2100; ++i) deep += "/a";
    deep += "/f.pdf";
    const struct Case {
        const char* what;
        std::string name;
        bool taken;
    } cases[] = {
        {"a part of 256 bytes", "evidence/S/" + std::string(256, 'k') + "/f.pdf", false},
        {"a whole path of 4,096 bytes once placed in the data folder", name_of_length(room + 1, 200), false},
        {"a path of 2,100 levels inside evidence", deep, false},
        {"a part of 255 bytes and a whole path of 4,095 bytes", name_of_length(room, 255), true},
    };
    // Confirms that the second case, once joined to the data folder, is exactly 4,096 bytes.
    EXPECT_EQ((folder.data() / cases[1].name).string().size(), 4096u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = tree(folder.data());
        const auto archive = folder.root() / "long.zip";
        // The short evidence entry would be written if the check came after unpacking had begun,
        // so its absence from the folder's tree shows the refusal came first.
        write_file(archive, archive_bytes(folder.root(), {{"data.db", database_bytes(folder.root(), "new")},
                                                          {"evidence/S/K/short.pdf", "short"},
                                                          {c.name, "deep"}}));
        auto reply = folder.call("cmd_restore_backup", {{"sourcePath", path_value(archive)}});
        if (!c.taken) {
            EXPECT_FALSE(reply.ok);
            EXPECT_EQ(reply.body, "Một mục của tệp ZIP có đường dẫn quá dài (tối đa 255 byte mỗi phần, 4095 byte cả"
                                  " đường dẫn trong thư mục dữ liệu): " + c.name);
            EXPECT_EQ(tree(folder.data()), before);
            continue;
        }
        ASSERT_TRUE(reply.ok) << reply.body;
        EXPECT_EQ((folder.data() / c.name).string().size(), 4095u);
        EXPECT_EQ(read_file(folder.data() / c.name), "deep");
        // A fresh backup must carry the long entry under the same name, proving the path stays
        // nameable for later backups.
        const auto again = folder.root() / "again.zip";
        folder.ok("cmd_create_backup", {{"destPath", path_value(again)}});
        auto zip = ZipReader::open(again);
        ASSERT_TRUE(zip.ok());
        EXPECT_EQ(*zip->read(c.name, 100), "deep");
    }
}

TEST(RestoreBackup, LimitsAreCheckedBeforeAnythingIsWritten) {
    DataFolder folder;
    const auto archive = folder.root() / "in.zip";
    // The evidence entry holds four bytes but declares 0xFFFFFFF0.
    auto bytes = archive_bytes(folder.root(), {{"data.db", good_database(folder.root())}, {"evidence/big", "tiny"}});
    set_size(bytes, 1, 0xFFFFFFF0u);
    write_file(archive, bytes);
    // The error quotes 1 MiB, which matches the second value, 1 << 20 = 1,048,576 bytes, as the
    // limit for a single entry.
    auto restored = backup::restore_backup(folder.env.services, archive, UnzipLimits{100, 1 << 20, 8 << 20});
    ASSERT_FALSE(restored.ok());
    EXPECT_EQ(restored.error_text(), "Một mục của tệp ZIP vượt quá kích thước cho phép (tối đa 1 MiB): evidence/big");
    // The limit is checked before the data folder is even created.
    EXPECT_FALSE(fs::exists(folder.data()));
}

// Failures after some files were already unpacked or put in place: the database and every
// file of the data folder stay as they were, and the staging folder is gone.
TEST(RestoreBackup, FailurePartWayLeavesThePreviousDataIntact) {
    struct Case {
        const char* name;
        std::function<void(std::string& archive)> damage;
        std::function<void(const fs::path& data)> arrange;
        std::string text;
    } cases[] = {
        {"a corrupt entry after good ones", [](std::string& b) { set_crc(b, 3, 7); }, {}, kInvalidChecksum},
        {"a damaged deflate stream after good ones",
         [](std::string& b) { b[data_offset(b, 3)] = static_cast<char>(0xFF); }, {},
         "invalid Zip archive: Zlib error: data error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataFolder folder;
        folder.seed();
        // A template the archive would overwrite must still hold its old content after the
        // failure.
        write_file(folder.data() / "templates" / "t1" / "form.docx", "form as it was");
        if (c.arrange) c.arrange(folder.data());
        const auto rows_before = database_rows(folder.data() / "data.db");
        const auto files_before = tree(folder.data());
        const auto archive = folder.root() / "in.zip";
        auto bytes = archive_bytes(folder.root(), {{"data.db", good_database(folder.root())},
                                                   {"templates/t1/form.docx", "form from the archive"},
                                                   {"catalog/new.json", "new"},
                                                   {"evidence/S/K/late.pdf", std::string(4000, 'l')}});
        if (c.damage) c.damage(bytes);
        write_file(archive, bytes);

        auto reply = folder.call("cmd_restore_backup", {{"sourcePath", path_value(archive)}});
        EXPECT_FALSE(reply.ok);
        EXPECT_EQ(reply.body, c.text);
        EXPECT_EQ(database_rows(folder.data() / "data.db"), rows_before);
        auto files_after = tree(folder.data());
        EXPECT_EQ(files_after, files_before);
        // The failed restore leaves nothing behind in the staging folder.
        EXPECT_TRUE(fs::is_empty(folder.data() / ".backup-work"));
    }
}

// Every file and folder below `folder`, folders ending in "/"; links are not followed.
std::set<std::string> every_path(const fs::path& folder) {
    std::set<std::string> paths;
    // Paths are relative to the folder. recursive_directory_iterator does not descend into linked
    // folders by default, and a link to a folder gets no trailing "/", so links show up as plain
    // names.
    for (fs::recursive_directory_iterator it(folder), end; it != end; ++it)
        paths.insert(fs::relative(it->path(), folder).string() + (it->is_directory() && !it->is_symlink() ? "/" : ""));
    return paths;
}

// An entry that cannot take its place, for what stands there in the data folder or for
// another entry of the archive, is refused naming it before any folder of the archive is
// made in the data folder.
TEST(RestoreBackup, EntriesClashingWithTheDataFolderOrEachOtherAreRefusedBeforeAnythingIsMade) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> entries;
        std::function<void(const fs::path& data)> arrange;
        std::string text;
    } cases[] = {
        {"a file entry where the data folder has a folder",
         {{"evidence/S/K/late.pdf", "late"}},
         [](const fs::path& data) { write_file(data / "evidence/S/K/late.pdf/inside.txt", "a folder's file"); },
         "Is a directory: evidence/S/K/late.pdf"},
        {"an entry below a file of the data folder",
         {{"evidence/S/K/f.pdf", "f"}},
         [](const fs::path& data) { write_file(data / "evidence/S", "a file"); },
         "Not a directory: evidence/S/K/f.pdf"},
        {"a file entry and an entry below it", {{"evidence/sub", "file"}, {"evidence/sub/f.txt", "below"}}, {},
         "Not a directory: evidence/sub/f.txt"},
        {"an entry below a file entry that comes after it", {{"evidence/sub/f.txt", "below"}, {"evidence/sub", "file"}},
         {}, "Not a directory: evidence/sub/f.txt"},
        {"a folder entry beside a file entry of the same name", {{"evidence/p/x/", ""}, {"evidence/p/x", "file"}}, {},
         "Not a directory: evidence/p/x/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataFolder folder;
        folder.seed();
        // The staging folder exists before the snapshots, so only folders the restore itself makes
        // would show up as new.
        backup::prepare_backup_work(folder.data());
        if (c.arrange) c.arrange(folder.data());
        const auto rows_before = database_rows(folder.data() / "data.db");
        const auto files_before = tree(folder.data());
        const auto paths_before = every_path(folder.data());
        // These entries would create the folders templates/newfolder and session_reports/r-new;
        // every_path shows that neither is made when a later entry is refused.
        std::vector<std::pair<std::string, std::string>> entries{{"data.db", database_bytes(folder.root(), "new")},
                                                                 {"templates/newfolder/form.docx", "form"},
                                                                 {"session_reports/r-new/report.pdf", "report"}};
        // The clashing entries come last, after entries that name folders the data folder does not
        // yet have.
        entries.insert(entries.end(), c.entries.begin(), c.entries.end());
        const auto archive = folder.root() / "in.zip";
        write_file(archive, archive_bytes(folder.root(), entries));

        auto reply = folder.call("cmd_restore_backup", {{"sourcePath", path_value(archive)}});
        EXPECT_FALSE(reply.ok);
        EXPECT_EQ(reply.body, c.text);
        EXPECT_EQ(database_rows(folder.data() / "data.db"), rows_before);
        EXPECT_EQ(tree(folder.data()), files_before);
        EXPECT_EQ(every_path(folder.data()), paths_before);
    }
}

// The database library opens no database whose path with "-journal" added is longer than
// 512 bytes, and the longest database path of a restore is its staged copy of the backup's
// database, ".backup-work/restore-{a 36-character id}/received/data.db" in the data folder:
// a data folder of up to 429 bytes is restored, a longer one is refused naming it before
// anything is made there.
TEST(RestoreBackup, DataFolderPathsTooLongForTheStagedDatabaseAreRefusedBeforeAnythingIsMade) {
    const struct {
        const char* what;
        std::size_t length;
        bool taken;
    } cases[] = {
        {"a data folder of 429 bytes", 429, true},
        {"a data folder of 430 bytes", 430, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataFolder folder;
        // Folders of up to 255 bytes below the test's root, then "Kestrova".
        fs::path data = folder.root();
        // Bytes to fill with folders so that the data folder's path reaches "length". For a
        // 30-byte root and 429 this gives 429 − 30 − 9 = 390, made up of a 255-byte folder and a
        // 133-byte folder.
        std::size_t filler = c.length - data.native().size() - std::string("/Kestrova").size();
        while (filler > 0) {
            std::size_t part = std::min<std::size_t>(255, filler - 1);
            if (filler - 1 - part == 1) --part;  // a "/" alone would be an empty part
            data /= std::string(part, 'd');
            filler -= 1 + part;
        }
        data /= "Kestrova";
        ASSERT_EQ(data.native().size(), c.length);
        // The data folder is moved to the long path for this case; the lambda holds its own copy
        // of the path.
        folder.env.services.app_data_dir = [data] { return data; };
        write_file(data / "data.db", database_bytes(folder.root(), "old"));
        write_file(data / "evidence" / "old.pdf", "old evidence");
        const auto files_before = tree(data);
        const auto paths_before = every_path(data);
        const auto archive = folder.root() / "in.zip";
        write_file(archive, archive_bytes(folder.root(), {{"data.db", database_bytes(folder.root(), "new")},
                                                          {"evidence/S/K/new.pdf", "new evidence"}}));

        // The staged database path adds 13 bytes for "/.backup-work", 9 for "/restore-", 36 for
        // the id, 9 for "/received" and 8 for "/data.db", and the journal suffix adds 8 more: 83
        // in all, so a 429-byte folder reaches exactly 512.
        auto reply = folder.call("cmd_restore_backup", {{"sourcePath", path_value(archive)}});
        if (c.taken) {
            ASSERT_TRUE(reply.ok) << reply.body;
            EXPECT_EQ(company_names(data / "data.db"), std::vector<std::string>{"new"});
            EXPECT_EQ(read_file(data / "evidence" / "S" / "K" / "new.pdf"), "new evidence");
            continue;
        }
        EXPECT_FALSE(reply.ok);
        EXPECT_EQ(reply.body, "Đường dẫn của thư mục dữ liệu quá dài để khôi phục bản sao lưu (tối đa 429 byte): " +
                                  data.string());
        EXPECT_EQ(tree(data), files_before);
        EXPECT_EQ(every_path(data), paths_before);
    }
}

// A file change that a crash cut short is recorded in the database a restore replaces:
// it is finished (ready) or undone (not yet) first, as the next open would, so that its
// temporary file does not stay for ever and travel in every later backup.
TEST(RestoreBackup, FileChangesACrashCutShortAreSettledBeforeTheDatabaseIsReplaced) {
    const struct {
        const char* name;
        bool ready;
        std::map<std::string, std::string> evidence_after;
    } cases[] = {
        {"a change not yet committed is undone", false, {}},
        {"a committed change is finished", true, {{"sx/photo.jpg", "new photo"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataFolder folder;
        folder.seed();
        const auto archive = folder.root() / "in.zip";
        // The backup is made before the pending record is added, so the archive does not carry the
        // record itself.
        folder.ok("cmd_create_backup", {{"destPath", path_value(archive)}});
        auto evidence_before = tree(folder.data() / "evidence");
        {
            auto db = db::Db::open(folder.data() / "data.db");
            ASSERT_TRUE(db.ok());
            // A pending move of a hidden temporary file under evidence/sx onto photo.jpg, marked
            // ready or not.
            run_script(*db, std::string("INSERT INTO settings (key, value) VALUES ('pending_file_moves/tok9', '{\"ready\":") +
                                (c.ready ? "true" : "false") +
                                ",\"moves\":[{\"temporary\":\"evidence/sx/.photo.jpg.tok9.tmp\","
                                "\"target\":\"evidence/sx/photo.jpg\"}],\"token\":\"tok9\",\"below\":[\"evidence\"]}')");
        }
        // The temporary file exists, as if a crash had stopped the move part-way.
        write_file(folder.data() / "evidence" / "sx" / ".photo.jpg.tok9.tmp", "new photo");

        auto reply = folder.call("cmd_restore_backup", {{"sourcePath", path_value(archive)}});
        ASSERT_TRUE(reply.ok) << reply.body;
        // A ready move leaves photo.jpg holding the temporary's content; a move not yet ready
        // leaves no new file and removes the temporary, so the evidence tree is as it was.
        evidence_before.insert(c.evidence_after.begin(), c.evidence_after.end());
        EXPECT_EQ(tree(folder.data() / "evidence"), evidence_before);
    }
}

TEST(RestoreBackup, LeftoversOfARestoreCutShortAreRemovedAtTheNextStart) {
    DataFolder folder;
    // A staging folder of an earlier restore that stopped part-way, with a half-written file
    // inside.
    fs::create_directories(folder.data() / ".backup-work" / "restore-x" / "new" / "evidence");
    write_file(folder.data() / ".backup-work" / "restore-x" / "new" / "evidence" / "a.pdf", "half");
    backup::remove_backup_leftovers(folder.data());
    // The leftover is removed but .backup-work itself remains, since is_empty needs the folder to
    // exist.
    EXPECT_TRUE(fs::is_empty(folder.data() / ".backup-work"));
}

}  // namespace
