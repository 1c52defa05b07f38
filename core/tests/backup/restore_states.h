#pragma once
// A data folder with an old state and a new one restored from its backup, for tests that
// cut a restore short and check that the next start leaves one whole state or the other.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "backup/backup_work.h"
#include "backup/exit_backup.h"
#include "backup/restore_backup.h"
#include "backup_fixture.h"
#include "commands/open_store.h"
#include "kill_at_step.h"

namespace kestrova::testing {

inline std::string random_bytes(int i, size_t size) {
    std::string bytes(size, '\0');
    std::mt19937_64 random(static_cast<uint64_t>(i));
    for (auto& b : bytes) b = static_cast<char>(random());
    return bytes;
}

// What one state of the data folder holds.
struct State {
    std::map<std::string, std::string> files;  // without the database's own files
    std::set<std::string> folders;
    std::vector<std::string> rows;
    bool operator==(const State&) const = default;
};

// Where the data folder keeps its evidence and templates: in itself, or in folders
// elsewhere that its links point to.
enum class Folders { Own, Linked };

// The name of a test's instance for each of them.
inline std::string folders_name(const ::testing::TestParamInfo<Folders>& info) {
    return info.param == Folders::Own ? "in_the_data_folder" : "in_linked_folders";
}

// The old state is the seeded data folder; the new one adds a session whose answer has
// `extra` evidence files, and is restored from its backup.
class Restore {
public:
    // Linked folders lie on `disk`, named after this data folder's own temporary folder,
    // when it is given; else in a folder "elsewhere" of its own.
    Restore(int extra, size_t size, Folders folders = Folders::Own, const fs::path& disk = {}) {
        if (folders == Folders::Linked) {
            fs::create_directories(folder.data());
            for (const char* name : {"evidence", "templates"}) {
                const fs::path target =
                    disk.empty() ? elsewhere / name : disk / (folder.root().filename().string() + "-" + name);
                fs::create_directories(target);
                fs::create_directory_symlink(target, folder.data() / name);
                linked[name] = target;
            }
        }
        folder.seed();
        old_state = state();
        fs::copy(folder.data(), old_copy, kCopy);
        fs::create_directories(old_elsewhere);
        for (const auto& [name, target] : linked) fs::copy(target, old_elsewhere / name, kCopy);
        auto session = folder.ok("cmd_create_session", {{"name", json::Value("Lần 2")}, {"periodLabel", json::Value("2027")}});
        auto answer = folder.ok("cmd_save_response", {{"sessionId", json::Value(session.find("id")->as_string())},
                                                      {"stableKey", json::Value("VN::C::1")},
                                                      {"response", json::Value("FAIL")}});
        for (int i = 0; i < extra; ++i) {
            const auto source = folder.root() / ("scan-" + std::to_string(i) + ".pdf");
            write_file(source, random_bytes(i, size));
            folder.ok("cmd_attach_evidence", {{"responseId", json::Value(answer.find("id")->as_string())},
                                              {"sourcePath", json::Value(source.string())}});
        }
        folder.ok("cmd_create_backup", {{"destPath", json::Value(archive.string())}});
        new_state = state();
    }

    void back_to_old_state() const {
        fs::remove_all(folder.data());
        fs::copy(old_copy, folder.data(), kCopy);
        for (const auto& [name, target] : linked) {
            fs::remove_all(target);
            fs::copy(old_elsewhere / name, target, kCopy);
        }
    }

    // From the old state, a restore in a child killed just before its `step`-th change; false
    // when it finished first.
    bool restore_killed_before(int step) const {
        back_to_old_state();
        return killed_before_step(step, [&] { restore_in_child(); });
    }

    void restore_in_child() const {
        ::setenv("TMPDIR", outside.c_str(), 1);
        static_cast<void>(backup::restore_backup(folder.env.services, archive));
    }

    // What a kill left, as the next start and the next open of the database see it; with
    // `exit_backup_first`, an exit backup comes before the open and must not find it half done.
    void expect_old_or_new_after_the_next_open(bool exit_backup_first = false) {
        backup::remove_backup_leftovers(folder.data());
        if (exit_backup_first) {
            ASSERT_TRUE(backup::write_exit_backup(folder.env.services).ok());
            EXPECT_TRUE(is_old_or_new());
        }
        {
            auto opened = commands::open_store(folder.env.services);
            ASSERT_TRUE(opened.ok()) << opened.error_text();
            auto verdict = db::Stmt::prepare(*opened, "PRAGMA integrity_check");
            ASSERT_TRUE(verdict.ok() && *verdict->step());
            EXPECT_EQ(*verdict->text(0), "ok");
        }
        EXPECT_TRUE(is_old_or_new());
        EXPECT_EQ(evidence_files(), evidence_rows());
        EXPECT_TRUE(tree(outside).empty());
        EXPECT_TRUE(fs::is_empty(folder.data() / ".backup-work"));
        EXPECT_EQ(staging_beside_linked_folders(), std::set<std::string>{});
    }

    // A start and an end of the program that restores nothing.
    void start_and_end() const {
        backup::prepare_backup_work(folder.data());
        ASSERT_TRUE(commands::open_store(folder.env.services).ok());
        ASSERT_TRUE(backup::write_exit_backup(folder.env.services).ok());
    }

    static constexpr auto kCopy = fs::copy_options::recursive | fs::copy_options::copy_symlinks;
    DataFolder folder;
    const fs::path elsewhere = folder.root() / "elsewhere";
    const fs::path old_copy = folder.root() / "old-copy";
    const fs::path old_elsewhere = folder.root() / "old-elsewhere";
    const fs::path archive = folder.root() / "new.zip";
    const fs::path outside = folder.root() / "tmp";
    std::map<std::string, fs::path> linked;  // link name -> the folder it points to
    State old_state;
    State new_state;

    // The data folder's files and those of the folders its links point to.
    std::map<std::string, std::string> files() const {
        auto files = folder.files();
        for (const auto& [link, target] : linked)
            for (auto& [name, content] : tree(target)) files["elsewhere/" + link + "/" + name] = content;
        return files;
    }

    // The data folder's folders and those below the folders its links point to.
    std::set<std::string> folders() const {
        auto folders = folder.folders();
        for (const auto& [link, target] : linked)
            for (const auto& name : folders_below(target)) folders.insert("elsewhere/" + link + "/" + name);
        return folders;
    }

    // The restore's staging folders beside the folders the links point to.
    std::set<std::string> staging_beside_linked_folders() const {
        std::set<std::string> found;
        for (const auto& [link, target] : linked)
            for (const auto& item : fs::directory_iterator(target.parent_path()))
                if (item.path().filename().string().starts_with(".kestrova-restore-")) found.insert(item.path().string());
        return found;
    }

    bool is_old_or_new() const {
        const State now = state();
        return now == old_state || now == new_state;
    }

private:
    State state() const {
        fs::create_directories(outside);
        return State{files(), folders(), database_rows(folder.data() / "data.db")};
    }
    std::set<std::string> evidence_files() const {
        std::set<std::string> paths;
        for (const auto& [name, content] : tree(folder.data() / "evidence"))
            paths.insert((folder.data() / "evidence" / name).string());
        return paths;
    }
    std::set<std::string> evidence_rows() const {
        std::set<std::string> paths;
        auto db = db::Db::open(folder.data() / "data.db");
        auto rows = db::Stmt::prepare(*db, "SELECT file_path FROM evidence");
        while (*rows->step()) paths.insert(*rows->text(0));
        return paths;
    }
};

}  // namespace kestrova::testing
