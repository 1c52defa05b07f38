// The demo commands: the profile list, the status, the wipe before a reinstall, and
// the refusals that change nothing.
#include <gtest/gtest.h>

#include <string>

#include "demo/demo_fixture.h"

namespace kestrova::testing {
namespace {

namespace fs = std::filesystem;

// Adds two helpers to DemoFixture. status() reads the demo status, and add_kept_rows() seeds data
// that belongs to no demo profile, so a test can check that a wipe keeps it.
class DemoCommands : public DemoFixture {
protected:
    // Returns the reply as compact JSON, so the tests can compare the whole status with a single
    // string, key order included.
    std::string status() { return json::to_compact(reply("cmd_get_demo_status", "{}")); }

    // Rows that are not the demo's and that the wipe keeps: a snapshot row, a finding
    // and a setting, a file in the snapshots folder.
    void add_kept_rows() {
        // ASSERT_TRUE in a void helper leaves only the helper on failure. The snapshot row's
        // file_path "old.json" names the file written below, so a test can check that both the row
        // and the file survive a wipe.
        ASSERT_TRUE(conn->execute("INSERT INTO session_snapshots (id, session_id, created_at, file_path)"
                                  " VALUES ('snap', 'gone', 't', 'old.json')")
                        .ok());
        ASSERT_TRUE(conn->execute("INSERT INTO settings (key, value) VALUES ('kept_setting', 'x')").ok());
        // Writes the file that the snapshot row above names by its file_path.
        write_file(data("snapshots") / "old.json", "{}");
    }
};

// Deletes the whole data folder first. The list still comes back, and the last check shows that
// listing never created data.db.
TEST_F(DemoCommands, ListTheFourProfilesInNameOrderWithoutTheDatabase) {
    fs::remove_all(env.data_dir());
    auto list = reply("cmd_list_demo_profiles", "{}");
    std::string names;
    // Each entry is a two-element array of a name and a details object. Every name is appended
    // with a trailing space, which is why the expected string ends in one.
    for (const auto& pair : list.as_array()) {
        names += pair.as_array().at(0).as_string() + " ";
        EXPECT_FALSE(pair.as_array().at(1).find("primary_session_hint")->as_string().empty());
    }
    EXPECT_EQ(names, "construction factory full labor ");
    // A prefix of the compact reply, up to the comma after the first entry. Comparing it pins the
    // first profile's key order: label_vi, label_en, primary_session_hint.
    const std::string first =
        R"j([["construction",{"label_vi":"Demo — Dự án xây dựng (Lotus Factory)","label_en":"Demo — Construction (Lotus Factory)",)j"
        R"j("primary_session_hint":"Follow-up"}],)j";
    EXPECT_EQ(ok("cmd_list_demo_profiles").substr(0, first.size()), first);
    EXPECT_FALSE(fs::exists(env.data_dir() / "data.db"));
}

TEST_F(DemoCommands, StatusFollowsInstallAndWipe) {
    EXPECT_EQ(status(), R"({"demo_mode":false,"demo_profile":null})");
    reinstall("labor");
    EXPECT_EQ(status(), R"({"demo_mode":true,"demo_profile":"labor"})");
    // "production" is refused with the empty-profile text, yet the next status reads off. The
    // refusal therefore still wipes the demo state installed just before.
    EXPECT_EQ(refused("cmd_reinstall_demo_dataset", R"({"profile":"production"})"), "Profile trống — không cần cài demo.");
    EXPECT_EQ(status(), R"({"demo_mode":false,"demo_profile":null})");
    // Writes "TRUE" and then "1" into the demo_mode setting. For both, status still reports
    // demo_mode false with a null profile.
    for (const char* mode : {"TRUE", "1"}) {
        ASSERT_TRUE(conn->execute(("UPDATE settings SET value = '" + std::string(mode) + "' WHERE key = 'demo_mode'").c_str()).ok());
        EXPECT_EQ(status(), R"({"demo_mode":false,"demo_profile":null})") << mode;
    }
}

// Each of "production", "empty" and "" is refused with the same text, and after each one the demo
// tables and folders are empty. The later passes repeat the wipe on data that is already empty.
TEST_F(DemoCommands, ReinstallingTheEmptyProfileLeavesNothingOfTheDemo) {
    reinstall("full");
    add_kept_rows();
    for (const char* name : {"production", "empty", ""}) {
        EXPECT_EQ(refused("cmd_reinstall_demo_dataset", R"({"profile":")" + std::string(name) + R"("})"),
                  "Profile trống — không cần cài demo.");
        // counts() joins seven table counts with '|'. All of them are zero here.
        EXPECT_EQ(counts(), "0|0|0|0|0|0|0") << name;
        // Sums three more tables in one query, so that a single comparison covers all three.
        EXPECT_EQ(one("SELECT (SELECT COUNT(*) FROM evidence_audit_log) + (SELECT COUNT(*) FROM construction_findings)"
                      " + (SELECT COUNT(*) FROM construction_actions)"),
                  "0");
        EXPECT_TRUE(files_in("evidence").empty());
        EXPECT_TRUE(files_in("session_reports").empty());
        // The evidence folder is emptied but left in place.
        EXPECT_TRUE(fs::is_directory(data("evidence")));
    }
    // Not the demo's: kept.
    EXPECT_EQ(one("SELECT COUNT(*) FROM session_snapshots"), "1");
    EXPECT_EQ(one("SELECT value FROM settings WHERE key = 'kept_setting'"), "x");
    EXPECT_EQ(files_in("snapshots"), std::vector<std::string>{"old.json"});
    // The findings table keeps rows through the wipe, unlike construction_findings.
    EXPECT_NE(one("SELECT COUNT(*) FROM findings"), "0");
}

TEST_F(DemoCommands, ReinstallIsIdempotent) {
    // Each profile is installed twice, and the counts depend only on that profile. The second
    // install of the same profile therefore replaces the first instead of adding to it.
    for (const char* profile : {"construction", "construction", "factory", "factory"}) {
        auto result = reinstall(profile);
        const std::string primary = result.find("primary_session_id")->as_string();
        EXPECT_EQ(counts(), std::string(profile) == "factory" ? "1|1|1|238|2|1|1" : "1|1|3|1666|2|1|1") << profile;
        // Only this install's files remain.
        auto evidence = files_in("evidence");
        ASSERT_EQ(evidence.size(), 1u);
        EXPECT_EQ(one("SELECT COUNT(*) FROM sessions WHERE id = '" + evidence[0].substr(0, evidence[0].find('/')) + "'"),
                  "1");
        // The reports folder holds only the two reports of this install's primary session.
        EXPECT_EQ(files_in("session_reports"),
                  (std::vector<std::string>{primary + "/Report.pdf", primary + "/Report.xlsx"}));
    }
}

TEST_F(DemoCommands, InstallWithoutWipeAddsASecondSet) {
    // A null "wipe" behaves like an absent one: both installs add a set. The second install's 200
    // is twice the single set's 100.
    auto first = reply("cmd_install_demo_dataset", R"({"profile":"labor","wipe":null})");
    auto second = reply("cmd_install_demo_dataset", R"({"profile":"labor"})");
    EXPECT_EQ(counts(), "2|2|2|200|2|0|1");
    // Each install gets its own company id, so the second set is not merged into the first.
    EXPECT_NE(first.find("company")->find("id")->as_string(), second.find("company")->find("id")->as_string());
    // With wipe true, the existing sets are removed first, leaving exactly one set.
    reply("cmd_install_demo_dataset", R"({"profile":"labor","wipe":true})");
    EXPECT_EQ(counts(), "1|1|1|100|1|0|1");
}

TEST_F(DemoCommands, AnUnknownProfileIsRefusedBeforeAnythingIsDeleted) {
    reinstall("factory");
    const auto before = counts();
    const auto evidence = files_in("evidence");
    const auto reports = files_in("session_reports");
    // Both commands are refused, even with wipe true. The names are matched exactly: "Factory"
    // differs only in case and "full " only by a trailing space.
    for (const char* command : {"cmd_reinstall_demo_dataset", "cmd_install_demo_dataset"})
        for (const char* name : {"Factory", "full ", "manifest"})
            EXPECT_EQ(refused(command, R"({"profile":")" + std::string(name) + R"(","wipe":true})"),
                      "Demo profile không hỗ trợ: " + std::string(name));
    // Nothing changed: the counts, both folders and the status match what the factory install
    // left.
    EXPECT_EQ(counts(), before);
    EXPECT_EQ(files_in("evidence"), evidence);
    EXPECT_EQ(files_in("session_reports"), reports);
    EXPECT_EQ(status(), R"({"demo_mode":true,"demo_profile":"factory"})");
}

// Argument errors come from the dispatcher: a missing "profile", and a string where "wipe" must be
// a boolean. The zero counts afterwards show that nothing was installed.
TEST_F(DemoCommands, ArgumentsAreCheckedFirst) {
    EXPECT_EQ(refused("cmd_reinstall_demo_dataset", "{}"),
              "invalid args `profile` for command `cmd_reinstall_demo_dataset`: command cmd_reinstall_demo_dataset missing"
              " required key profile");
    EXPECT_EQ(refused("cmd_install_demo_dataset", R"({"profile":"labor","wipe":"yes"})"),
              "invalid args `wipe` for command `cmd_install_demo_dataset`: invalid type: string \"yes\", expected a boolean");
    EXPECT_EQ(counts(), "0|0|0|0|0|0|0");
}

TEST_F(DemoCommands, WipingNeverFollowsALinkOutOfTheDataFolder) {
    TempDir outside;
    write_file(outside.path() / "keep" / "precious.txt", "mine");
    reinstall("labor");
    fs::create_directories(data("evidence"));
    // Places a link to a folder and a link to a file inside evidence, and a nested folder inside
    // session_reports. All of them are gone after the next reinstall.
    fs::create_directory_symlink(outside.path() / "keep", data("evidence") / "linked-folder");
    fs::create_symlink(outside.path() / "keep" / "precious.txt", data("evidence") / "linked-file");
    write_file(data("session_reports") / "deep" / "nested" / "file.txt", "x");
    reinstall("labor");
    EXPECT_EQ(read_file(outside.path() / "keep" / "precious.txt"), "mine");
    // symlink_status looks at the link itself. exists() on the plain path would follow the link
    // and see the target, which remains.
    EXPECT_FALSE(fs::exists(fs::symlink_status(data("evidence") / "linked-folder")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(data("evidence") / "linked-file")));
    EXPECT_FALSE(fs::exists(data("session_reports") / "deep"));

    // An evidence folder that is itself a link is left alone.
    fs::remove_all(data("evidence"));
    // The refusal gives the same empty-profile text, and the file behind the linked evidence
    // folder keeps its contents.
    fs::create_directory_symlink(outside.path() / "keep", data("evidence"));
    EXPECT_EQ(refused("cmd_reinstall_demo_dataset", R"({"profile":"empty"})"), "Profile trống — không cần cài demo.");
    EXPECT_EQ(read_file(outside.path() / "keep" / "precious.txt"), "mine");
}

// Both folders are removed before the install, and the factory set is still installed in full.
TEST_F(DemoCommands, AMissingEvidenceFolderDoesNotStopTheWipe) {
    fs::remove_all(data("evidence"));
    fs::remove_all(data("session_reports"));
    reinstall("factory");
    EXPECT_EQ(counts(), "1|1|1|238|2|1|1");
}

}  // namespace
}  // namespace kestrova::testing
