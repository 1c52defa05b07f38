#include "backup/exit_backup.h"

#include <gtest/gtest.h>

#include "base/zip_reader.h"
#include "test_support.h"

using namespace kestrova;
using kestrova::testing::fixed_instant;
using kestrova::testing::TestServices;
using kestrova::testing::write_file;

namespace {

namespace fs = std::filesystem;

const char* kNewArchive = "backup-20260701-081530.zip";

// Files of the backups folder, each made `age_days` old.
struct Aged {
    std::string name;
    int age_days;
};

void make_aged(const fs::path& folder, const std::vector<Aged>& files) {
    for (const auto& f : files) {
        write_file(folder / f.name, "archive " + f.name);
        fs::last_write_time(folder / f.name, fs::file_time_type::clock::now() - std::chrono::hours(24 * f.age_days));
    }
}

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<Aged> archives(int count) {
    std::vector<Aged> out;
    for (int i = 0; i < count; ++i) out.push_back({"backup-old-" + std::to_string(10 + i) + ".zip", 10 + i});
    return out;
}

TEST(BackupExit, KeepsTheNewestSevenZipFiles) {
    struct Case {
        const char* label;
        std::vector<Aged> before;
        std::vector<std::string> removed;
    } cases[] = {
        {"none before", {}, {}},
        {"six before: seven, none removed", archives(6), {}},
        {"seven before: the oldest goes", archives(7), {"backup-old-16.zip"}},
        {"nine before: the three oldest go", archives(9), {"backup-old-16.zip", "backup-old-17.zip", "backup-old-18.zip"}},
        // Every ".zip" counts, whatever its name; other names, "OLD.ZIP" among them, never do.
        {"other files",
         {{"holiday.zip", 400}, {"OLD.ZIP", 500}, {"notes.txt", 600}, {"backup-x.zip.tmp", 700}, {"a.zip", 1},
          {"b.zip", 2}, {"c.zip", 3}, {"d.zip", 4}, {"e.zip", 5}, {"f.zip", 6}},
         {"holiday.zip"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TestServices ts;
        ts.services.now = [] { return fixed_instant(); };
        auto folder = ts.data_dir() / "backups";
        make_aged(folder, c.before);

        ASSERT_TRUE(backup::write_exit_backup(ts.services).ok());

        std::vector<std::string> expected{kNewArchive};
        for (const auto& f : c.before)
            if (std::find(c.removed.begin(), c.removed.end(), f.name) == c.removed.end()) expected.push_back(f.name);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names_in(folder), expected);
    }
}

TEST(BackupExit, FailedBackupRemovesNothing) {
    TestServices ts;
    ts.services.now = [] { return fixed_instant(); };
    write_file(ts.data_dir() / "data.db", "not a database");
    auto folder = ts.data_dir() / "backups";
    make_aged(folder, archives(9));

    EXPECT_FALSE(backup::write_exit_backup(ts.services).ok());
    EXPECT_EQ(names_in(folder).size(), 9u);
    EXPECT_FALSE(fs::exists(folder / kNewArchive));
}

TEST(BackupExit, BackupsFolderThatCannotBeMadeStopsIt) {
    TestServices ts;
    write_file(ts.data_dir() / "backups", "a file where the folder should be");
    EXPECT_FALSE(backup::write_exit_backup(ts.services).ok());
    EXPECT_TRUE(fs::is_regular_file(ts.data_dir() / "backups"));
}

TEST(BackupExit, SecondExitInTheSameSecondReplacesTheFirst) {
    TestServices ts;
    ts.services.now = [] { return fixed_instant(); };
    ASSERT_TRUE(backup::write_exit_backup(ts.services).ok());
    write_file(ts.data_dir() / "evidence" / "new.txt", "added between the exits");
    ASSERT_TRUE(backup::write_exit_backup(ts.services).ok());
    EXPECT_EQ(names_in(ts.data_dir() / "backups"), std::vector<std::string>{kNewArchive});
    auto reader = ZipReader::open(ts.data_dir() / "backups" / kNewArchive);
    ASSERT_TRUE(reader.ok());
    EXPECT_EQ(*reader->read("evidence/new.txt", 100), "added between the exits");
}

}  // namespace
