#include <gtest/gtest.h>

#include "evidence_fixture.h"

namespace kestrova::testing {
namespace {

class EvidenceMetadata : public EvidenceFixture {
protected:
    void SetUp() override {
        EvidenceFixture::SetUp();
        id = member(reply_value("cmd_attach_evidence", attach_args("r-open", source("a.pdf", "x"))), "id");
    }
    std::string id;
};

TEST_F(EvidenceMetadata, EachCommandSetsItsColumnAndWritesItsHistory) {
    struct Case {
        const char* command;
        const char* key;
        json::Value value;
        const char* column;
        const char* stored;
        const char* audit;
    };
    const Case cases[] = {
        {"cmd_rename_evidence", "displayName", json::Value(" \t Biên  bản\u3000 "), "display_name", "Biên  bản",
         "RENAME|Biên  bản"},
        {"cmd_rename_evidence", "displayName", json::Value("Biên  bản"), "display_name", "Biên  bản",
         "RENAME|Biên  bản"},
        {"cmd_update_evidence_notes", "notes", json::Value(" ghi chú "), "notes", " ghi chú ", "NOTE_UPDATE| ghi chú "},
        {"cmd_update_evidence_notes", "notes", json::Value(""), "notes", "", "NOTE_UPDATE|"},
        {"cmd_update_evidence_notes", "notes", json::Value(nullptr), "notes", "null", "NOTE_UPDATE|∅"},
        {"cmd_update_evidence_expiry", "expiryDate", json::Value("31/12/2026"), "expiry_date", "31/12/2026", nullptr},
        {"cmd_update_evidence_expiry", "expiryDate", json::Value(nullptr), "expiry_date", "null", nullptr},
        {"cmd_update_evidence_issued", "issuedDate", json::Value("hôm qua"), "issued_date", "hôm qua", nullptr},
        {"cmd_update_evidence_issued", "issuedDate", json::Value(nullptr), "issued_date", "null", nullptr},
    };
    for (const auto& c : cases) {
        std::string before = audit_rows();
        std::string body = ok(c.command, id_args(id, c.key, c.value));
        json::Value reply = *json::parse(body);
        EXPECT_EQ(member(reply, c.column), c.stored) << c.command;
        EXPECT_EQ(member(reply, "id"), id);
        EXPECT_EQ(ok("cmd_list_evidence", R"({"responseId":"r-open"})"), "[" + body + "]");
        std::string expected = before + (c.audit ? id + "|r-open|s-open|" + c.audit + ";" : "");
        EXPECT_EQ(audit_rows(), expected) << c.command;
    }
}

TEST_F(EvidenceMetadata, ABlankNameIsRefusedBeforeTheItemIsLookedUp) {
    for (const char* evidence_id : {id.c_str(), "unknown"}) {
        auto r = call("cmd_rename_evidence", id_args(evidence_id, "displayName", json::Value(" \t\n\u00a0")));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.body, "Tên hiển thị không được để trống.");
    }
    EXPECT_EQ(one("SELECT display_name FROM evidence"), "a.pdf");
}

TEST_F(EvidenceMetadata, RefusalsChangeNothing) {
    struct Case {
        const char* setup;
        const char* undo;
        const char* text;
    };
    const Case cases[] = {
        {"UPDATE sessions SET status = 'CLOSED' WHERE id = 's-open'",
         "UPDATE sessions SET status = 'IN_PROGRESS' WHERE id = 's-open'",
         "Phiên đánh giá đã đóng — chỉ xem, không chỉnh sửa."},
        {"UPDATE responses SET id = 'r-moved' WHERE id = 'r-open'",
         "UPDATE responses SET id = 'r-open' WHERE id = 'r-moved'",
         "Không tìm thấy câu trả lời để đính kèm bằng chứng."},
        {"UPDATE evidence SET id = 'moved' WHERE id = 'id-1'", "UPDATE evidence SET id = 'id-1' WHERE id = 'moved'",
         "Không tìm thấy bằng chứng."},
    };
    const std::pair<const char*, const char*> commands[] = {{"cmd_rename_evidence", "displayName"},
                                                            {"cmd_update_evidence_notes", "notes"},
                                                            {"cmd_update_evidence_expiry", "expiryDate"},
                                                            {"cmd_update_evidence_issued", "issuedDate"}};
    std::string row_before = ok("cmd_list_evidence", R"({"responseId":"r-open"})");
    std::string audit_before = audit_rows();
    for (const auto& c : cases)
        for (const auto& [command, key] : commands) {
            exec(c.setup);
            auto r = call(command, id_args(id, key, json::Value("new")));
            exec(c.undo);
            EXPECT_FALSE(r.ok) << command;
            EXPECT_EQ(r.body, c.text) << command;
        }
    EXPECT_EQ(ok("cmd_list_evidence", R"({"responseId":"r-open"})"), row_before);
    EXPECT_EQ(audit_rows(), audit_before);
}

TEST_F(EvidenceMetadata, AFailedHistoryRowLeavesTheNameAsItWas) {
    exec("CREATE TRIGGER refuse BEFORE INSERT ON evidence_audit_log BEGIN SELECT RAISE(ABORT, 'audit down'); END");
    for (const auto& [command, key] :
         {std::pair{"cmd_rename_evidence", "displayName"}, std::pair{"cmd_update_evidence_notes", "notes"}}) {
        auto r = call(command, id_args(id, key, json::Value("new")));
        EXPECT_EQ(r.body, "audit down");
    }
    EXPECT_EQ(one("SELECT display_name || '|' || COALESCE(notes, 'NULL') FROM evidence"), "a.pdf|NULL");
}

}  // namespace
}  // namespace kestrova::testing
