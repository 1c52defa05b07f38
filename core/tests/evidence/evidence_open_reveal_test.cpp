// Opening and revealing stored files: the exact argument vectors handed to the
// opener and to the file manager's D-Bus call, also for hostile file names; the
// fallbacks when nothing starts or no file manager answers; paths outside the
// evidence folder treated as missing files.
#include "evidence/evidence_view_fixture.h"

namespace kestrova::testing {
namespace {

namespace fs = std::filesystem;

class EvidenceOpenReveal : public EvidenceViewFixture {
protected:
    std::string folder() const { return fs::weakly_canonical(root() / "s-1" / "K1").string(); }
    std::string folder_uri() const { return "file://" + folder(); }  // the temp folder needs no escapes

    static Argv show_items(const std::string& uri) {
        return {"gdbus", "call", "--session", "--dest", "org.freedesktop.FileManager1", "--object-path",
                "/org/freedesktop/FileManager1", "--method", "org.freedesktop.FileManager1.ShowItems", "--timeout",
                "3", "['" + uri + "']", "''"};
    }
};

struct HostileName {
    const char* name;
    const char* encoded;  // as it appears in the file address
};

constexpr HostileName kHostileNames[] = {
    {"-rf.pdf", "-rf.pdf"},
    {"--help", "--help"},
    {"hồ sơ 1.pdf", "h%E1%BB%93%20s%C6%A1%201.pdf"},
    {"it's \"q\".pdf", "it%27s%20%22q%22.pdf"},
    {"a\nb.pdf", "a%0Ab.pdf"},
    {"100% & |<>^;$(x).pdf", "100%25%20%26%20%7C%3C%3E%5E%3B%24%28x%29.pdf"},
    {"']', 'x", "%27%5D%27%2C%20%27x"},
};

TEST_F(EvidenceOpenReveal, TheStoredPathReachesTheOpenerAsOneAbsoluteArgument) {
    for (const auto& c : kHostileNames) {
        started.clear();
        add_item(std::string("e-") + c.encoded, c.name, "PDF", "x");
        ok("cmd_open_evidence", R"({"evidenceId":"e-)" + std::string(c.encoded) + R"("})");
        EXPECT_EQ(started, (std::vector<Argv>{{"xdg-open", folder() + "/" + c.name}})) << c.name;
    }
}

TEST_F(EvidenceOpenReveal, RevealAsksTheFileManagerWithAPercentEncodedAddress) {
    for (const auto& c : kHostileNames) {
        waited.clear();
        add_item(std::string("e-") + c.encoded, c.name, "PDF", "x");
        EXPECT_EQ(ok("cmd_reveal_evidence", R"({"evidenceId":"e-)" + std::string(c.encoded) + R"("})"), "null");
        EXPECT_EQ(waited, (std::vector<Argv>{show_items(folder_uri() + "/" + c.encoded)})) << c.name;
    }
    EXPECT_TRUE(started.empty());
}

// No session bus or no file manager (as under Xvfb): the file's folder is opened.
TEST_F(EvidenceOpenReveal, RevealOpensTheFolderWhenNoFileManagerAnswers) {
    add_item("e-1", "-x y.pdf", "PDF", "x");
    for (Result<int> answer : {Result<int>(1), Result<int>(error("gdbus did not finish in time")),
                               Result<int>(error("gdbus: No such file or directory"))}) {
        started.clear();
        run_answer = answer;
        EXPECT_EQ(ok("cmd_reveal_evidence", R"({"evidenceId":"e-1"})"), "null");
        EXPECT_EQ(started, (std::vector<Argv>{{"xdg-open", folder()}}));
    }
    start_fails = true;
    EXPECT_EQ(refused("cmd_reveal_evidence", R"({"evidenceId":"e-1"})"), "xdg-open: No such file or directory");
}

// When the opener cannot start, only the types a browser shows are retried as an address.
TEST_F(EvidenceOpenReveal, OpenFallsBackToTheFileAddressByType) {
    struct Case {
        std::optional<std::string> type;
        bool retried;
    };
    const Case cases[] = {{"PDF", true},   {"SVG", true},   {"HTML", true},  {"TEXT", true},
                          {"IMAGE", true}, {"MARKDOWN", true}, {"WORD", false}, {"EXCEL", false},
                          {"VIDEO", false}, {"FILE", false},  {"pdf", false},  {std::nullopt, false}};
    start_fails = true;
    int n = 0;
    for (const auto& c : cases) {
        started.clear();
        const std::string id = "e-" + std::to_string(++n);
        add_item(id, id + " a.bin", c.type, "x");
        auto reply = call("cmd_open_evidence", R"({"evidenceId":")" + id + R"("})");
        EXPECT_FALSE(reply.ok);
        const std::string path = folder() + "/" + id + " a.bin";
        if (c.retried) {
            EXPECT_EQ(reply.body, "xdg-open: No such file or directory");
            EXPECT_EQ(started, (std::vector<Argv>{{"xdg-open", path}, {"xdg-open", folder_uri() + "/" + id + "%20a.bin"}}));
        } else {
            EXPECT_EQ(reply.body, "Không tìm thấy phần mềm phù hợp để mở loại tệp này.") << c.type.value_or("none");
            EXPECT_EQ(started, (std::vector<Argv>{{"xdg-open", path}}));
        }
    }
}

TEST_F(EvidenceOpenReveal, OpenFallbackThatStartsRepliesNull) {
    add_item("e-1", "a.png", "IMAGE", "x");
    int calls = 0;
    env.services.start_process = [&](const Argv& argv) -> Status {
        started.push_back(argv);
        if (++calls == 1) return error("not started");
        return {};
    };
    EXPECT_EQ(ok("cmd_open_evidence", R"({"evidenceId":"e-1"})"), "null");
    EXPECT_EQ(started.size(), 2u);
}

// A file gone from disk, and a stored path that resolves outside the evidence folder,
// are both missing files: nothing is started.
TEST_F(EvidenceOpenReveal, MissingAndOutsideFilesAreRefusedBeforeAnythingStarts) {
    auto gone = add_item("e-gone", "gone.pdf", "PDF", "x");
    fs::remove(gone);
    const auto outside = env.root.path() / "outside.pdf";
    write_file(outside, "secret");
    add_row("e-outside", "r-1", "outside.pdf", "PDF", outside.string());
    add_row("e-dotdot", "r-1", "x.pdf", "PDF", (root() / "s-1" / ".." / ".." / ".." / "outside.pdf").string());
    add_row("e-relative", "r-1", "x.pdf", "PDF", "outside.pdf");
    fs::create_directories(root() / "s-1");
    fs::create_symlink(outside, root() / "s-1" / "link.pdf");
    add_row("e-link", "r-1", "link.pdf", "PDF", (root() / "s-1" / "link.pdf").string());

    for (const char* id : {"e-gone", "e-outside", "e-dotdot", "e-relative", "e-link"}) {
        for (const char* command : {"cmd_open_evidence", "cmd_reveal_evidence"}) {
            EXPECT_EQ(refused(command, R"({"evidenceId":")" + std::string(id) + R"("})"), "File không tồn tại trên đĩa.")
                << command << " " << id;
        }
    }
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(waited.empty());
    for (const char* command : {"cmd_open_evidence", "cmd_reveal_evidence"})
        EXPECT_EQ(refused(command, R"({"evidenceId":"unknown"})"), "Không tìm thấy bằng chứng.");
}

// Looking changes nothing, and items of a closed session are looked at like any other.
TEST_F(EvidenceOpenReveal, ItemsOfAClosedSessionOpenAlike) {
    exec("INSERT INTO sessions (id, name, period_label, created_at, updated_at, status)"
         " VALUES ('s-1', 'S', '2026', 't', 't', 'CLOSED');"
         "INSERT INTO responses (id, session_id, stable_key, updated_at) VALUES ('r-1', 's-1', 'K1', 't');");
    add_item("e-1", "a.pdf", "PDF", "x");
    EXPECT_EQ(ok("cmd_open_evidence", R"({"evidenceId":"e-1"})"), "null");
    EXPECT_EQ(ok("cmd_reveal_evidence", R"({"evidenceId":"e-1"})"), "null");
}

}  // namespace
}  // namespace kestrova::testing
