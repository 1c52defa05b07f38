#include "backup/backup_zip.h"

#include <gtest/gtest.h>

#include <functional>

#include "database/sqlite.h"
#include "base/zip_layout.h"
#include "base/zip_reader.h"
#include "test_support.h"

using namespace kestrova;
using kestrova::testing::parse_zip;
using kestrova::testing::read_file;
using kestrova::testing::TestServices;
using kestrova::testing::write_file;

namespace {

namespace fs = std::filesystem;

std::vector<std::string> entry_names(const fs::path& archive) {
    std::vector<std::string> names;
    for (const auto& e : parse_zip(read_file(archive)).entries) names.push_back(e.name);
    return names;
}

void make_database(const fs::path& data) {
    fs::create_directories(data);
    auto db = db::Db::open(data / "data.db");
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db->exec_script("CREATE TABLE t(x); INSERT INTO t VALUES (1), (2);").ok());
}

int64_t count_rows(const fs::path& db_file) {
    auto db = db::Db::open(db_file);
    EXPECT_TRUE(db.ok());
    auto n = db::query_count(*db, "SELECT COUNT(*) FROM t");
    return n.ok() ? *n : -1;
}

TEST(BackupZip, HoldsTheDatabaseAndTheDataFoldersOnly) {
    TestServices ts;
    auto data = ts.data_dir();
    make_database(data);
    write_file(data / "evidence" / "S1" / "K1" / "photo.jpg", "jpeg bytes");
    write_file(data / "evidence" / "S1" / "K2" / "scan.pdf", "pdf bytes");
    write_file(data / "evidence" / "loose.txt", "loose");
    write_file(data / "catalog" / "report-catalog.json", "{}");
    fs::create_directories(data / "templates" / "empty-inside");
    fs::create_symlink(data / "nowhere", data / "evidence" / "broken-link");
    write_file(data / "snapshots" / "S1" / "snapshot.json", "{}");
    write_file(data / "session_reports" / "r.pdf", "report");
    write_file(data / "feedback" / "F1" / "a.png", "png");
    for (const char* other : {"backups/old.zip", "exports/e.zip", "marketing-screenshots/m.png", "data.db-wal",
                              "data.db-shm", "notes.txt", ".backup-work/left.db"})
        write_file(data / other, "not part of a backup");
    // What a restore left of its own, as in a folder that a link of the data folder leads to.
    for (const char* own : {"evidence/.kestrova-restore-mark", "evidence/S1/.kestrova-restore-mark",
                            "evidence/.kestrova-restore-evidence-0123456789abcdef.mark",
                            "templates/.kestrova-restore-templates-0123456789abcdef/new/t/form.docx"})
        write_file(data / own, "a restore's own");

    auto archive = ts.root.path() / "backup.zip";
    auto written = backup::write_backup_zip(ts.services, archive);
    ASSERT_TRUE(written.ok()) << written.error_text();

    auto names = entry_names(archive);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "data.db");
    ASSERT_EQ(names.size(), 8u);
    std::vector<std::string> evidence(names.begin() + 1, names.begin() + 4);
    std::sort(evidence.begin(), evidence.end());
    EXPECT_EQ(evidence, (std::vector<std::string>{"evidence/S1/K1/photo.jpg", "evidence/S1/K2/scan.pdf", "evidence/loose.txt"}));
    EXPECT_EQ(std::vector<std::string>(names.begin() + 4, names.end()),
              (std::vector<std::string>{"catalog/report-catalog.json", "snapshots/S1/snapshot.json",
                                        "session_reports/r.pdf", "feedback/F1/a.png"}));

    auto raw = parse_zip(read_file(archive));
    for (const auto& e : raw.entries) {
        EXPECT_EQ(e.dos_date, 0x0021) << e.name;
        EXPECT_EQ(e.dos_time, 0) << e.name;
        EXPECT_EQ(e.method, 8) << e.name;
    }
    auto reader = ZipReader::open(archive);
    ASSERT_TRUE(reader.ok());
    EXPECT_EQ(*reader->read("evidence/S1/K2/scan.pdf", 100), "pdf bytes");
    write_file(ts.root.path() / "restored.db", *reader->read("data.db", 1 << 24));
    EXPECT_EQ(count_rows(ts.root.path() / "restored.db"), 2);
}

TEST(BackupZip, DatabaseHoldsChangesThatAnotherConnectionLeftInTheLog) {
    TestServices ts;
    auto db_file = ts.data_dir() / "data.db";
    fs::create_directories(ts.data_dir());
    auto other = db::Db::open(db_file);
    ASSERT_TRUE(other.ok());
    ASSERT_TRUE(other->exec_script("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                                   "CREATE TABLE t(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)"
                                   " INSERT INTO t SELECT i FROM n;")
                    .ok());
    // The fixture holds: the file on disk alone lacks the rows.
    fs::copy_file(db_file, ts.root.path() / "as-on-disk.db");
    auto on_disk = db::Db::open(ts.root.path() / "as-on-disk.db");
    EXPECT_FALSE(db::query_count(*on_disk, "SELECT COUNT(*) FROM t").ok());

    auto archive = ts.root.path() / "backup.zip";
    ASSERT_TRUE(backup::write_backup_zip(ts.services, archive).ok());
    auto reader = ZipReader::open(archive);
    ASSERT_TRUE(reader.ok());
    write_file(ts.root.path() / "restored.db", *reader->read("data.db", 1 << 24));
    EXPECT_EQ(count_rows(ts.root.path() / "restored.db"), 500);
}

// A data folder without data.db (the disk was full before the first start) has nothing a
// restore takes: the backup is refused and writes nothing.
TEST(BackupZip, WithoutTheDatabaseNothingIsWritten) {
    const struct {
        const char* label;
        const char* before;  // the archive there before, if any
    } cases[] = {{"no archive before", nullptr}, {"an older archive", "an older archive"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TestServices ts;
        fs::create_directories(ts.data_dir() / "templates");
        write_file(ts.data_dir() / "evidence" / "a.txt", "a");
        auto archive = ts.root.path() / "out" / "backup.zip";
        fs::create_directories(archive.parent_path());
        if (c.before) write_file(archive, c.before);

        auto written = backup::write_backup_zip(ts.services, archive);
        ASSERT_FALSE(written.ok());
        EXPECT_EQ(written.error_text(), "No such file or directory: " + (ts.data_dir() / "data.db").string());
        EXPECT_EQ(fs::exists(archive), c.before != nullptr);
        if (c.before) EXPECT_EQ(read_file(archive), c.before);
        EXPECT_EQ(std::distance(fs::directory_iterator(archive.parent_path()), fs::directory_iterator()),
                  c.before ? 1 : 0);
    }
}

// Links inside the data folders are skipped like any other item that is not a file, so
// that no file from elsewhere is packed as the data folder's own. A folder of the data
// folder that is itself a link (the evidence kept on another disk) is the user's own
// arrangement: it is taken, and the links inside it are skipped as everywhere.
TEST(BackupZip, LinksInsideTheDataFoldersAreSkipped) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& data, const fs::path& outside)> arrange;
    };
    auto link = [](const fs::path& target, const fs::path& at) {
        fs::create_directories(at.parent_path());
        fs::create_symlink(target, at);
    };
    const Case cases[] = {
        {"a link to a file elsewhere", [&](const fs::path& d, const fs::path& o) { link(o / "secret.txt", d / "evidence/S/K/x.pdf"); }},
        {"a link to a folder elsewhere", [&](const fs::path& d, const fs::path& o) { link(o, d / "feedback/F1"); }},
        {"a link to a file of the same folder",
         [&](const fs::path& d, const fs::path&) { link(d / "evidence/S/K/own.pdf", d / "evidence/S/K/again.pdf"); }},
        {"a link to the data folder", [&](const fs::path& d, const fs::path&) { link(d, d / "templates/loop"); }},
        {"a linked evidence folder",
         [&](const fs::path& d, const fs::path& o) {
             fs::rename(d / "evidence", o / "evidence-on-another-disk");
             link(o / "evidence-on-another-disk", d / "evidence");
             link(o / "secret.txt", o / "evidence-on-another-disk/S/K/x.pdf");
         }},
        {"a linked catalog file in place of the folder", [&](const fs::path& d, const fs::path& o) { link(o / "secret.txt", d / "catalog"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestServices ts;
        const auto data = ts.data_dir();
        const auto outside = ts.root.path() / "outside";
        write_file(outside / "secret.txt", "secret");
        make_database(data);
        write_file(data / "evidence/S/K/own.pdf", "own");
        c.arrange(data, outside);
        auto archive = ts.root.path() / "backup.zip";
        auto written = backup::write_backup_zip(ts.services, archive);
        ASSERT_TRUE(written.ok()) << written.error_text();
        EXPECT_EQ(entry_names(archive), (std::vector<std::string>{"data.db", "evidence/S/K/own.pdf"}));
        auto reader = ZipReader::open(archive);
        ASSERT_TRUE(reader.ok());
        EXPECT_EQ(*reader->read("evidence/S/K/own.pdf", 100), "own");
    }
}

TEST(BackupZip, NameThatIsNotTextGetsReplacementCharacters) {
    TestServices ts;
    make_database(ts.data_dir());
    write_file(ts.data_dir() / "evidence" / "bi\xEAn-b\xE1n.txt", "latin-1 name");
    auto archive = ts.root.path() / "backup.zip";
    ASSERT_TRUE(backup::write_backup_zip(ts.services, archive).ok());
    EXPECT_EQ(entry_names(archive),
              (std::vector<std::string>{"data.db", "evidence/bi\xEF\xBF\xBDn-b\xEF\xBF\xBDn.txt"}));
}

// Two names that differ only in bytes that are not text come to one entry name: the backup
// is refused naming both files as stored, and writes no archive.
TEST(BackupZip, TwoFilesThatComeToOneNameAreRefusedNamingBoth) {
    TestServices ts;
    make_database(ts.data_dir());
    const auto first = ts.data_dir() / "evidence" / "x" / "\xFF" "1.txt";
    const auto second = ts.data_dir() / "evidence" / "x" / "\xFE" "1.txt";
    write_file(first, "ff");
    write_file(second, "fe");
    const auto folder = ts.data_dir().string() + "/evidence/x/";
    auto archive = ts.root.path() / "out" / "backup.zip";
    fs::create_directories(archive.parent_path());

    auto written = backup::write_backup_zip(ts.services, archive);
    ASSERT_FALSE(written.ok());
    const std::string refusal = "Hai tệp trong thư mục dữ liệu mang cùng một tên trong bản sao lưu: ";
    EXPECT_TRUE(written.error_text() == refusal + folder + "\\xff1.txt và " + folder + "\\xfe1.txt" ||
                written.error_text() == refusal + folder + "\\xfe1.txt và " + folder + "\\xff1.txt")
        << written.error_text();
    EXPECT_TRUE(fs::is_empty(archive.parent_path()));
    EXPECT_EQ(read_file(first), "ff");
    EXPECT_EQ(read_file(second), "fe");
}

TEST(BackupZip, FailureLeavesNothingBehind) {
    TestServices ts;
    ts.services.new_id = [] { return std::string("fixed-id"); };
    write_file(ts.data_dir() / "data.db", "this is not a database file, whatever its name says");
    write_file(ts.data_dir() / "evidence" / "a.txt", "a");
    auto archive = ts.root.path() / "out" / "backup.zip";
    write_file(archive, "an older archive");

    auto written = backup::write_backup_zip(ts.services, archive);
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error_text(), "file is not a database");
    EXPECT_EQ(read_file(archive), "an older archive");
    EXPECT_EQ(std::distance(fs::directory_iterator(archive.parent_path()), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::is_empty(ts.data_dir() / ".backup-work"));
    EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "kestrova-backup-fixed-id.db"));
}

}  // namespace
