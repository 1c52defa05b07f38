#include <gtest/gtest.h>

#include "evidence_fixture.h"

namespace kestrova::testing {
namespace {

namespace fs = std::filesystem;

class DeleteEvidence : public EvidenceFixture {
protected:
    std::string attach(const std::string& name) {
        return member(reply_value("cmd_attach_evidence", attach_args("r-open", source(name, "x"))), "id");
    }
    commands::Reply remove(const std::string& id) {
        return call("cmd_delete_evidence", json::Value(json::Object{{"evidenceId", json::Value(id)}}));
    }
};

TEST_F(DeleteEvidence, RemovesTheFileAndTheRowAndKeepsTheHistoryAndTheFolder) {
    std::string id = attach("a.pdf");
    std::string other = attach("b.pdf");
    exec("UPDATE evidence SET display_name = 'Biên bản' WHERE id = '" + id + "'");
    auto r = remove(id);
    EXPECT_TRUE(r.ok) << r.body;
    EXPECT_EQ(r.body, "null");
    EXPECT_EQ(files_in(open_folder()), std::vector<std::string>{other + ".pdf"});
    EXPECT_EQ(one("SELECT COUNT(*) FROM evidence WHERE id = '" + id + "'"), "0");
    EXPECT_EQ(one("SELECT action || '|' || detail FROM evidence_audit_log WHERE evidence_id = '" + id +
                  "' ORDER BY rowid DESC"),
              "DELETE|Biên bản");

    remove(other);
    EXPECT_TRUE(fs::is_directory(open_folder()));
    EXPECT_EQ(files_in(open_folder()), std::vector<std::string>{});
}

TEST_F(DeleteEvidence, ItemsWithoutAFileOfTheirOwnLoseOnlyTheirRow) {
    std::string missing = attach("a.pdf");
    std::string foreign = attach("b.pdf");
    std::string folder = attach("c.pdf");
    std::string unnamed = attach("d.pdf");
    auto outside = source("outside.pdf", "not ours");
    fs::remove(open_folder() / (missing + ".pdf"));
    exec("UPDATE evidence SET file_path = '" + outside.string() + "' WHERE id = '" + foreign + "';"
         "UPDATE evidence SET file_path = '" + fs::absolute(open_folder()).string() + "' WHERE id = '" + folder + "';"
         "UPDATE evidence SET file_path = '../../" + unnamed + ".pdf' WHERE id = '" + unnamed + "'");
    for (const std::string& id : {missing, foreign, folder, unnamed}) {
        auto r = remove(id);
        EXPECT_TRUE(r.ok) << r.body;
    }
    EXPECT_EQ(one("SELECT COUNT(*) FROM evidence"), "0");
    EXPECT_EQ(read_file(outside), "not ours");
    std::vector<std::string> kept{folder + ".pdf", foreign + ".pdf", unnamed + ".pdf"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(files_in(open_folder()), kept);
    EXPECT_EQ(one("SELECT COUNT(*) FROM evidence_audit_log WHERE action = 'DELETE'"), "4");
}

TEST_F(DeleteEvidence, RefusalsAndFailuresKeepTheRowAndItsFile) {
    std::string id = attach("a.pdf");
    struct Case {
        std::string id;
        const char* setup;
        const char* undo;
        const char* text;
    };
    const Case cases[] = {
        {"nope", "", "", "Không tìm thấy bằng chứng."},
        {id, "UPDATE sessions SET status = 'CLOSED' WHERE id = 's-open'",
         "UPDATE sessions SET status = 'IN_PROGRESS' WHERE id = 's-open'",
         "Phiên đánh giá đã đóng — chỉ xem, không chỉnh sửa."},
        {id, "DELETE FROM sessions WHERE id = 's-open'",
         "INSERT INTO sessions (id, name, period_label, created_at, updated_at) VALUES ('s-open', 'n', 'p', 't', 't')",
         "Không tìm thấy phiên đánh giá."},
        {id, "UPDATE responses SET id = 'r-moved' WHERE id = 'r-open'",
         "UPDATE responses SET id = 'r-open' WHERE id = 'r-moved'",
         "Không tìm thấy câu trả lời để đính kèm bằng chứng."},
        {id, "CREATE TRIGGER refuse BEFORE DELETE ON evidence BEGIN SELECT RAISE(ABORT, 'delete down'); END",
         "DROP TRIGGER refuse", "delete down"},
        {id, "CREATE TRIGGER refuse BEFORE INSERT ON evidence_audit_log BEGIN SELECT RAISE(ABORT, 'audit down'); END",
         "DROP TRIGGER refuse", "audit down"},
    };
    for (const auto& c : cases) {
        exec(c.setup);
        auto r = remove(c.id);
        exec(c.undo);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.body, c.text);
        EXPECT_EQ(one("SELECT COUNT(*) FROM evidence"), "1") << c.text;
        EXPECT_EQ(files_in(open_folder()), std::vector<std::string>{id + ".pdf"}) << c.text;
    }
    EXPECT_EQ(one("SELECT COUNT(*) FROM evidence_audit_log WHERE action = 'DELETE'"), "0");
}

}  // namespace
}  // namespace kestrova::testing
