// The dossier gate and the checked close of a campaign's project dossier, with
// today 2026-07-01 by the test clock. Findings and actions are seeded by SQL.
#include <gtest/gtest.h>

#include "assessment/finding_fixture.h"

namespace kestrova::testing {
namespace {

class Dossier : public FindingFixture {
protected:
    void SetUp() override {
        FindingFixture::SetUp();
        ASSERT_TRUE(conn->exec_script("INSERT INTO programs (id, name, created_at, updated_at)"
                                      " VALUES ('p', 'P', 't0', 't0');"
                                      "INSERT INTO campaigns (id, program_id, name, period_label, created_at,"
                                      " updated_at) VALUES ('camp', 'p', 'C', 'Q3', 't0', 't0')")
                        .ok());
    }
    void add_finding(const std::string& id, const std::string& campaign, const std::string& status) {
        auto stmt = db::Stmt::prepare(*conn, "INSERT INTO construction_findings (id, session_id, response_id,"
                                             " stable_key, response_value, status, created_at, updated_at,"
                                             " campaign_id) VALUES (?1, 's', ?1, ?1, 'FAIL', ?2, 't', 't', ?3)");
        ASSERT_TRUE(stmt.ok());
        stmt->bind(1, id).bind(2, status).bind(3, campaign.empty() ? std::optional<std::string>{} : campaign);
        ASSERT_TRUE(stmt->run().ok());
    }
    void add_action(const std::string& finding, std::optional<std::string> due_date, const std::string& status) {
        auto stmt = db::Stmt::prepare(*conn, "INSERT INTO construction_actions (id, finding_id, session_id,"
                                             " due_date, status, created_at, updated_at)"
                                             " VALUES ('a-' || ?1, ?1, 's', ?2, ?3, 't', 't')");
        ASSERT_TRUE(stmt.ok());
        stmt->bind(1, finding).bind(2, due_date).bind(3, status);
        ASSERT_TRUE(stmt->run().ok());
    }
    std::string gate(int64_t open, int64_t overdue, const std::string& blockers) const {
        return R"({"campaign_id":"camp","open_findings":)" + std::to_string(open) + R"(,"overdue_actions":)" +
               std::to_string(overdue) + R"(,"can_close":)" + (blockers.empty() ? "true" : "false") +
               R"(,"blockers":[)" + blockers + "]}";
    }
    std::vector<std::string> sessions() const {
        return rows(*conn, "SELECT id, status, lifecycle_status, closed_at, updated_at FROM sessions ORDER BY id");
    }
};

struct Finding {
    const char* id;
    const char* campaign;
    const char* status;
    std::optional<std::string> due_date;
    const char* action_status;  // no action when empty
};

// An action counts as overdue when its due date is before today and its finding is open.
TEST_F(Dossier, GateCountsOpenFindingsAndTheirActionsOverdueToday) {
    struct Case {
        const char* name;
        std::vector<Finding> findings;
        int64_t open;
        int64_t overdue;
        std::string blockers;
    } cases[] = {
        {"nothing", {}, 0, 0, ""},
        {"closed findings only", {{"f1", "camp", "CLOSED", std::nullopt, ""}}, 0, 0, ""},
        {"one open, one closed, one overdue action",
         {{"f1", "camp", "OPEN", "2026-06-30", "OVERDUE"}, {"f2", "camp", "CLOSED", std::nullopt, ""}},
         1, 1, R"("Còn 1 phát hiện chưa đóng","Còn 1 hành động quá hạn")"},
        {"stored PLANNED, due date passed since",
         {{"f1", "camp", "OPEN", "2026-06-01", "PLANNED"}}, 1, 1,
         R"("Còn 1 phát hiện chưa đóng","Còn 1 hành động quá hạn")"},
        {"stored OVERDUE, due today or later or never",
         {{"f1", "camp", "OPEN", "2026-07-01", "OVERDUE"},
          {"f2", "camp", "OPEN", "2026-08-01", "OVERDUE"},
          {"f3", "camp", "OPEN", "", "OVERDUE"},
          {"f4", "camp", "OPEN", std::nullopt, "OVERDUE"}},
         4, 0, R"("Còn 4 phát hiện chưa đóng")"},
        {"overdue action of a closed finding",
         {{"f1", "camp", "CLOSED", "2026-01-01", "OVERDUE"}}, 0, 0, ""},
        {"other campaign and no campaign",
         {{"f1", "other", "OPEN", "2026-01-01", "OVERDUE"}, {"f2", "", "OPEN", "2026-01-01", "OVERDUE"}}, 0, 0, ""},
        {"statuses are exact upper-case words",
         {{"f1", "camp", "open", "2026-01-01", "OVERDUE"}}, 0, 0, ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(conn->exec_script("DELETE FROM construction_actions; DELETE FROM construction_findings").ok());
        for (const auto& f : c.findings) {
            add_finding(f.id, f.campaign, f.status);
            if (*f.action_status) add_action(f.id, f.due_date, f.action_status);
        }
        EXPECT_EQ(ok("cmd_campaign_dossier_gate", R"({"campaignId":"camp"})"), gate(c.open, c.overdue, c.blockers))
            << c.name;
    }
}

// A day later the same stored action has become overdue.
TEST_F(Dossier, GateFollowsTheClock) {
    add_finding("f1", "camp", "OPEN");
    add_action("f1", "2026-07-01", "PLANNED");
    EXPECT_EQ(ok("cmd_campaign_dossier_gate", R"({"campaignId":"camp"})"), gate(1, 0, R"("Còn 1 phát hiện chưa đóng")"));
    hours = 24;
    EXPECT_EQ(ok("cmd_campaign_dossier_gate", R"({"campaignId":"camp"})"),
              gate(1, 1, R"("Còn 1 phát hiện chưa đóng","Còn 1 hành động quá hạn")"));
}

TEST_F(Dossier, BlockedCloseChangesNothing) {
    add_session("s1", "CONSTRUCTION_SITE", "camp");
    add_finding("f1", "camp", "OPEN");
    add_finding("f2", "camp", "OPEN");
    add_action("f2", "2026-06-30", "PLANNED");
    const auto before = sessions();
    auto reply = call("cmd_close_project_dossier", R"({"campaignId":"camp"})");
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.body, "Không thể đóng hồ sơ dự án: Còn 2 phát hiện chưa đóng; Còn 1 hành động quá hạn");
    EXPECT_EQ(sessions(), before);
    EXPECT_EQ(one(*conn, "SELECT status FROM campaigns"), "OPEN");
}

TEST_F(Dossier, CloseArchivesAndClosesEverySessionThenTheCampaign) {
    add_session("s1", "CONSTRUCTION_SITE", "camp");
    add_session("s2", "CONSTRUCTION_LEGAL", "camp");
    add_session("s3", "CONSTRUCTION_SITE", "other");
    ASSERT_TRUE(conn->exec_script("UPDATE sessions SET status = 'CLOSED', closed_at = '2026-02-02T00:00:00+00:00'"
                                  " WHERE id = 's2'")
                    .ok());
    add_finding("f1", "camp", "CLOSED");
    add_action("f1", "2026-01-01", "OVERDUE");
    hours = 1;
    const std::string at = "2026-07-01T09:15:30+00:00";
    const std::string campaign = R"({"id":"camp","program_id":"p","name":"C","period_label":"Q3","framework_id":null,)"
                                 R"("status":"CLOSED","created_at":"t0","updated_at":")" + at + R"(","closed_at":")" +
                                 at + R"(","objective":null,"construction_stage":null})";
    EXPECT_EQ(ok("cmd_close_project_dossier", R"({"campaignId":"camp"})"),
              R"({"campaign":)" + campaign + R"(,"gate":)" + gate(0, 0, "") + R"(,"closed_session_ids":["s1","s2"]})");
    EXPECT_EQ(sessions(), (std::vector<std::string>{
                              "s1|CLOSED|ARCHIVED|" + at + "|" + at,
                              "s2|CLOSED|ARCHIVED|2026-02-02T00:00:00+00:00|" + at,
                              "s3|IN_PROGRESS|∅|∅|2026-01-01T00:00:00+00:00",
                          }));

    // Again, when the gate still allows: archived anew and stamped anew.
    hours = 2;
    const std::string later = "2026-07-01T10:15:30+00:00";
    EXPECT_NE(ok("cmd_close_project_dossier", R"({"campaignId":"camp"})").find(R"("closed_at":")" + later),
              std::string::npos);
    EXPECT_EQ(sessions()[0], "s1|CLOSED|ARCHIVED|" + at + "|" + later);
}

TEST_F(Dossier, CampaignWithoutSessionsClosesWithNone) {
    EXPECT_NE(ok("cmd_close_project_dossier", R"({"campaignId":"camp"})").find(R"("closed_session_ids":[]})"),
              std::string::npos);
}

// Any failure leaves everything as it was: an unknown campaign, and a campaign
// whose close fails after its sessions were archived.
TEST_F(Dossier, FailedCloseLeavesNothingBehind) {
    add_session("s1", "CONSTRUCTION_SITE", "nowhere");
    add_session("s2", "CONSTRUCTION_SITE", "camp");
    ASSERT_TRUE(conn->exec_script("CREATE TRIGGER refuse_close BEFORE UPDATE OF status ON campaigns"
                                  " BEGIN SELECT RAISE(ABORT, 'đóng bị chặn'); END")
                    .ok());
    struct Case {
        const char* campaign;
        const char* error;
    } cases[] = {
        {"nowhere", "Không tìm thấy campaign."},
        {"camp", "đóng bị chặn"},
    };
    const auto before = sessions();
    hours = 1;
    for (const auto& c : cases) {
        auto reply = call("cmd_close_project_dossier", std::string(R"({"campaignId":")") + c.campaign + "\"}");
        EXPECT_FALSE(reply.ok);
        EXPECT_EQ(reply.body, c.error);
        EXPECT_EQ(sessions(), before) << c.campaign;
    }
    EXPECT_EQ(one(*conn, "SELECT status || '|' || updated_at FROM campaigns"), "OPEN|t0");
}

}  // namespace
}  // namespace kestrova::testing
