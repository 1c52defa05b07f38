// The plain register through its commands: findings written by answers, and
// the actions that cmd_upsert_action keeps, one per finding.
#include <gtest/gtest.h>

#include "assessment/finding_fixture.h"
#include "assessment/finding_sync.h"

namespace kestrova::testing {
namespace {

class FindingCommands : public FindingFixture {
protected:
    void save(const std::string& session, const std::string& key, const std::string& response) {
        ASSERT_TRUE(assessment::sync_findings_for_answer(*conn, env.services, answer(session, key, response)).ok());
    }
};

TEST_F(FindingCommands, FindingsListNewestFirstWithEveryField) {
    add_session("s", std::nullopt, "camp");
    save("s", "K1", "FAIL");
    hours = 1;
    save("s", "K2", "PARTIAL");
    hours = 2;
    save("s", "K1", "PASS");
    save("s", "K1", "PARTIAL");  // reopened: keeps its place by its first opening
    EXPECT_EQ(ok("cmd_list_findings", R"({"sessionId":"s"})"),
              R"([{"id":"id-2","session_id":"s","response_id":"r-s-K2","stable_key":"K2","response_value":"PARTIAL",)"
              R"("status":"OPEN","severity":null,"notes":null,"campaign_id":"camp","origin_session_id":"s",)"
              R"("closed_in_session_id":null,"created_at":"2026-07-01T09:15:30+00:00",)"
              R"("updated_at":"2026-07-01T09:15:30+00:00"},)"
              R"({"id":"id-1","session_id":"s","response_id":"r-s-K1","stable_key":"K1","response_value":"PARTIAL",)"
              R"("status":"OPEN","severity":null,"notes":null,"campaign_id":"camp","origin_session_id":"s",)"
              R"("closed_in_session_id":"s","created_at":"2026-07-01T08:15:30+00:00",)"
              R"("updated_at":"2026-07-01T10:15:30+00:00"}])");
    EXPECT_EQ(ok("cmd_list_findings", R"({"sessionId":"unknown"})"), "[]");
}

TEST_F(FindingCommands, UpsertKeepsOneActionPerFindingAndAnswersTheStoredRow) {
    add_session("s", std::nullopt);
    save("s", "K", "FAIL");  // finding id-1
    EXPECT_EQ(ok("cmd_upsert_action", R"({"findingId":"id-1","sessionId":"s","assignee":" Anh Minh ",)"
                                      R"("dueDate":"2026-07-10","priority":"HIGH","notes":null})"),
              R"({"id":"id-2","finding_id":"id-1","session_id":"s","assignee":" Anh Minh ","due_date":"2026-07-10",)"
              R"("priority":"HIGH","status":"OPEN","notes":null,"created_at":"2026-07-01T08:15:30+00:00",)"
              R"("updated_at":"2026-07-01T08:15:30+00:00"})");
    hours = 1;
    // Every call replaces all four fields; the row keeps its id, session and creation.
    const std::string updated =
        R"({"id":"id-2","finding_id":"id-1","session_id":"s","assignee":null,"due_date":null,"priority":null,)"
        R"("status":"OPEN","notes":"Lắp lưới","created_at":"2026-07-01T08:15:30+00:00",)"
        R"("updated_at":"2026-07-01T09:15:30+00:00"})";
    EXPECT_EQ(ok("cmd_upsert_action", R"({"findingId":"id-1","sessionId":"other","notes":"Lắp lưới"})"), updated);
    EXPECT_EQ(ok("cmd_list_actions", R"({"sessionId":"s"})"), "[" + updated + "]");
}

// Actions are listed by their finding's session, newest first; nothing is checked on upsert.
TEST_F(FindingCommands, ActionsListByTheFindingsSession) {
    add_session("s", std::nullopt);
    ASSERT_TRUE(conn->exec_script("UPDATE sessions SET status = 'CLOSED'").ok());
    save("s", "K1", "FAIL");     // id-1
    save("s", "K2", "PARTIAL");  // id-2
    struct Case {
        const char* payload;
        const char* id;
    } cases[] = {
        {R"({"findingId":"id-1","sessionId":"s"})", "id-3"},
        {R"({"findingId":"nowhere","sessionId":"s"})", "id-4"},
        {R"({"findingId":"id-2","sessionId":"elsewhere","assignee":"Chị Lan"})", "id-5"},
    };
    for (const auto& c : cases) {
        ++hours;
        EXPECT_NE(ok("cmd_upsert_action", c.payload).find(std::string(R"({"id":")") + c.id), std::string::npos);
    }
    EXPECT_EQ(rows(*conn, "SELECT count(*) FROM actions"), std::vector<std::string>{"3"});
    auto listed = ok("cmd_list_actions", R"({"sessionId":"s"})");
    EXPECT_EQ(listed.find(R"("id":"id-4")"), std::string::npos);
    auto elsewhere = listed.find(R"("id":"id-5","finding_id":"id-2","session_id":"elsewhere")");
    auto first = listed.find(R"("id":"id-3")");
    ASSERT_NE(elsewhere, std::string::npos);
    EXPECT_LT(elsewhere, first);
    EXPECT_EQ(ok("cmd_list_actions", R"({"sessionId":"elsewhere"})"), "[]");
}

TEST_F(FindingCommands, ArgumentsAreRefusedByName) {
    struct Case {
        const char* command;
        const char* payload;
        const char* refusal;
    } cases[] = {
        {"cmd_list_findings", "{}",
         "invalid args `sessionId` for command `cmd_list_findings`: command cmd_list_findings missing required key "
         "sessionId"},
        {"cmd_upsert_action", R"({"findingId":"f"})",
         "invalid args `sessionId` for command `cmd_upsert_action`: command cmd_upsert_action missing required key "
         "sessionId"},
        {"cmd_upsert_action", R"({"findingId":"f","sessionId":"s","dueDate":20260710})",
         "invalid args `dueDate` for command `cmd_upsert_action`: invalid type: integer `20260710`, expected a "
         "string"},
        {"cmd_list_construction_actions_by_campaign", R"({"campaignId":null})",
         "invalid args `campaignId` for command `cmd_list_construction_actions_by_campaign`: invalid type: null, "
         "expected a string"},
    };
    for (const auto& c : cases) {
        auto r = call(c.command, c.payload);
        EXPECT_FALSE(r.ok) << c.command;
        EXPECT_EQ(r.body, c.refusal);
    }
}

}  // namespace
}  // namespace kestrova::testing
