// Export readiness and opening an exported file, through the command table.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "backup_fixture.h"

using namespace kestrova;
using namespace kestrova::testing;

namespace {

// Drives two commands through the folder's command table and compares their text replies exactly.
// The first test builds one session's answers and evidence files, then checks which PASS answers
// cmd_validate_export lists as lacking a file on disk. The second test replaces the process
// starter with a recorder and checks which paths cmd_open_path hands to it.
TEST(ValidateExportCommand, ListsPassAnswersWithoutAFileOnDisk) {
    DataFolder folder;
    auto session = folder.ok("cmd_create_session", {{"name", json::Value("n")}, {"periodLabel", json::Value("p")}});
    const std::string session_id = session.find("id")->as_string();
    auto answer = [&](const char* key, const char* response) {
        return folder.ok("cmd_save_response", {{"sessionId", json::Value(session_id)}, {"stableKey", json::Value(key)},
                                                {"response", json::Value(response)}})
            .find("id")
            ->as_string();
    };
    auto attach = [&](const std::string& response_id, const char* name) {
        write_file(folder.root() / name, "file");
        return folder
            .ok("cmd_attach_evidence", {{"responseId", json::Value(response_id)},
                                        {"sourcePath", json::Value((folder.root() / name).string())}})
            .find("file_path")
            ->as_string();
    };
    auto validate = [&](const std::string& id) {
        return folder.call("cmd_validate_export", {{"sessionId", json::Value(id)}}).body;
    };
    // With no answers saved yet, the session is ready and lists nothing.
    EXPECT_EQ(validate(session_id), "{\"ready\":true,\"missing_count\":0,\"missing_keys\":[]}");

    // VN-HAS keeps its file and stays off the list; the FAIL, PARTIAL and N_A answers below are
    // not listed either.
    attach(answer("VN-HAS", "PASS"), "a.pdf");
    answer("VN-B", "PASS");
    answer("CUSTOM::A", "PASS");
    answer("VN-A", "PASS");
    answer("VN-FAIL", "FAIL");
    answer("VN-PARTIAL", "PARTIAL");
    answer("VN-NA", "N_A");
    answer("vn-lower", "PASS");
    // attach returns the stored copy's path, so removing it leaves VN-GONE with a row whose file
    // is gone.
    fs::remove(attach(answer("VN-GONE", "PASS"), "gone.pdf"));
    const auto one_left = answer("VN-ONE-LEFT", "PASS");
    attach(one_left, "kept.pdf");
    // One of two files is removed; VN-ONE-LEFT still has one and is not listed.
    fs::remove(attach(one_left, "removed.pdf"));
    const auto moved = answer("VN-OUTSIDE", "PASS");
    const auto outside = attach(moved, "moved.pdf");
    fs::copy_file(outside, folder.root() / "elsewhere.pdf");
    auto db = db::Db::open(folder.data() / "data.db");
    ASSERT_TRUE(db.ok());
    // Repoints VN-OUTSIDE's row at a copy that exists but lies at the root, away from where attach
    // stored it; it is still listed as missing.
    auto stmt = db::Stmt::prepare(*db, "UPDATE evidence SET file_path = ?1 WHERE file_path = ?2");
    ASSERT_TRUE(stmt->bind(1, (folder.root() / "elsewhere.pdf").string()).bind(2, outside).run().ok());

    // Six keys in byte order, so uppercase keys come before vn-lower; neither lowercase nor a
    // CUSTOM:: prefix keeps a key off the list.
    EXPECT_EQ(validate(session_id),
              "{\"ready\":false,\"missing_count\":6,\"missing_keys\":"
              "[\"CUSTOM::A\",\"VN-A\",\"VN-B\",\"VN-GONE\",\"VN-OUTSIDE\",\"vn-lower\"]}");
    // An unknown session id is not an error: it reads as ready with nothing missing.
    EXPECT_EQ(validate("no-such-session"), "{\"ready\":true,\"missing_count\":0,\"missing_keys\":[]}");
}

TEST(OpenPathCommand, HandsOnlyAnExistingFileOrFolderToTheOpener) {
    DataFolder folder;
    std::vector<std::vector<std::string>> started;
    // Records each argv instead of starting anything; an empty Status reads as success.
    folder.env.services.start_process = [&](const std::vector<std::string>& argv) -> Status {
        started.push_back(argv);
        return {};
    };
    write_file(folder.root() / "Báo cáo.pdf", "pdf");
    fs::create_directories(folder.root() / "exports");
    ::mkfifo((folder.root() / "pipe").c_str(), 0600);
    const auto cwd = fs::current_path();
    // The relative case resolves against the working directory, so it is moved into the root here
    // and put back at the end.
    fs::current_path(folder.root());

    struct Case {
        std::string path;
        std::string reply;
        std::vector<std::string> argv;  // what the opener got; empty: not started
    } cases[] = {
        {(folder.root() / "Báo cáo.pdf").string(), "null", {"xdg-open", (folder.root() / "Báo cáo.pdf").string()}},
        {(folder.root() / "exports").string(), "null", {"xdg-open", (folder.root() / "exports").string()}},
        {"Báo cáo.pdf", "null", {"xdg-open", (folder.root() / "Báo cáo.pdf").string()}},
        {(folder.root() / "missing.pdf").string(), "File không tồn tại trên đĩa.", {}},
        {"https://example.com/x.pdf", "File không tồn tại trên đĩa.", {}},
        {"file://" + (folder.root() / "Báo cáo.pdf").string(), "File không tồn tại trên đĩa.", {}},
        {"--help", "File không tồn tại trên đĩa.", {}},
        {"", "File không tồn tại trên đĩa.", {}},
        {(folder.root() / "pipe").string(), "File không tồn tại trên đĩa.", {}},
    };
    // Each case starts with an empty record, so a refused path must leave it empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        started.clear();
        auto reply = folder.call("cmd_open_path", {{"path", json::Value(c.path)}});
        // Success replies with JSON null; a missing path, a URL, an option-like word, an empty
        // path and a FIFO all get the same message.
        EXPECT_EQ(reply.body, c.reply);
        if (c.argv.empty()) EXPECT_TRUE(started.empty());
        else EXPECT_EQ(started, std::vector<std::vector<std::string>>{c.argv});
    }

    // A starter that fails makes its error text the reply body unchanged.
    folder.env.services.start_process = [](const std::vector<std::string>&) -> Status {
        return error("No such file or directory");
    };
    auto failed = folder.call("cmd_open_path", {{"path", json::Value((folder.root() / "exports").string())}});
    EXPECT_EQ(failed.body, "No such file or directory");
    fs::current_path(cwd);
}

}  // namespace
