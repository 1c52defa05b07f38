// The restore killed part way, at fractions of its whole duration: the database is always
// whole (the old one or the restored one), every file is its old or its restored version,
// nothing lands outside the data folder, and the next start removes the staging folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <random>

#include "backup/backup_work.h"
#include "backup/restore_backup.h"
#include "backup_fixture.h"
#include "kill_child.h"

using namespace kestrova;
using namespace kestrova::testing;

namespace {

constexpr int kFiles = 80;

std::string content(const char* version, int i) {
    std::string bytes(150'000, '\0');
    std::mt19937_64 random(static_cast<uint64_t>(i) * 2 + (version[0] == 'n'));
    for (auto& b : bytes) b = static_cast<char>(random());
    return std::string(version) + std::to_string(i) + bytes;
}

std::string file_name(int i) { return "evidence/S/K/" + std::to_string(i) + ".pdf"; }

void old_state(const fs::path& data) {
    fs::remove_all(data);
    fs::create_directories(data);
    write_file(data / "data.db", database_bytes(data.parent_path(), "old"));
    for (int i = 0; i < kFiles; i += 2) write_file(data / file_name(i), content("old", i));
    write_file(data / "catalog" / "mine.json", "not in the archive");
}

class RestoreKilled : public ::testing::TestWithParam<int> {};

TEST_P(RestoreKilled, LeavesEachFileOldOrNewAndTheDatabaseWhole) {
    DataFolder folder;
    const fs::path outside = folder.root() / "tmp";
    fs::create_directories(outside);
    std::vector<std::pair<std::string, std::string>> entries{{"data.db", database_bytes(folder.root(), "new")}};
    for (int i = 0; i < kFiles; ++i) entries.emplace_back(file_name(i), content("new", i));
    const fs::path archive = folder.root() / "in.zip";
    write_file(archive, archive_bytes(folder.root(), entries));
    auto restore_in_child = [&] {
        ::setenv("TMPDIR", outside.c_str(), 1);
        static_cast<void>(backup::restore_backup(folder.env.services, archive));
    };

    old_state(folder.data());
    const auto whole = child_duration(restore_in_child);
    old_state(folder.data());
    killed_after(whole * GetParam() / 100, restore_in_child);

    const auto rows = database_rows(folder.data() / "data.db");
    EXPECT_TRUE(rows == std::vector<std::string>{"t|old"} || rows == std::vector<std::string>{"t|new"});
    const auto files = tree(folder.data());
    for (int i = 0; i < kFiles; ++i) {
        auto found = files.find(file_name(i));
        if (found == files.end()) {
            EXPECT_TRUE(i % 2 == 1) << file_name(i) << " is gone";
            continue;
        }
        EXPECT_TRUE(found->second == content("new", i) || (i % 2 == 0 && found->second == content("old", i)))
            << file_name(i) << " is neither its old nor its restored version";
    }
    EXPECT_EQ(files.at("catalog/mine.json"), "not in the archive");
    EXPECT_TRUE(tree(outside).empty());

    backup::remove_backup_leftovers(folder.data());
    EXPECT_TRUE(fs::is_empty(folder.data() / ".backup-work"));
}

INSTANTIATE_TEST_SUITE_P(AtFractionsOfItsDuration, RestoreKilled, ::testing::Values(5, 25, 50, 75, 90, 97, 99),
                         [](const auto& info) { return "at_" + std::to_string(info.param) + "_percent"; });

}  // namespace
