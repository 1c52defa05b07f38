// The construction register as its commands list it, with today fixed by the
// test clock (2026-07-01 plus whole days).
#include <gtest/gtest.h>

#include "assessment/finding_fixture.h"
#include "assessment/finding_sync.h"

namespace kestrova::testing {
namespace {

class ConstructionRegister : public FindingFixture {
protected:
    void save(const std::string& session, const std::string& key, const std::string& response,
              std::optional<std::string> assignee, std::optional<std::string> due_date) {
        auto row = answer(session, key, response);
        row.action_assignee = std::move(assignee);
        row.action_due_date = std::move(due_date);
        ASSERT_TRUE(assessment::sync_findings_for_answer(*conn, env.services, row).ok());
    }
    // "finding_id|session_id|due_date|status" of each listed action, in reply order.
    std::vector<std::string> actions(std::string_view command, const std::string& payload) {
        auto reply = json::parse(ok(command, payload));
        std::vector<std::string> out;
        if (!reply.ok()) return out;
        for (const auto& a : reply->as_array()) {
            const json::Value* due = a.find("due_date");
            out.push_back(a.find("finding_id")->as_string() + "|" + a.find("session_id")->as_string() + "|" +
                          (due->is_null() ? "∅" : due->as_string()) + "|" + a.find("status")->as_string());
        }
        return out;
    }
};

// A finding follows its requirement through the campaign's sessions while its
// action stays with the session that made it.
TEST_F(ConstructionRegister, CampaignFindingMovesWhileItsActionStays) {
    add_session("a", "CONSTRUCTION_SITE", "camp");
    add_session("b", "CONSTRUCTION_LEGAL", "camp");
    save("a", "K", "FAIL", "Anh Minh", std::nullopt);  // finding id-1, action id-2
    hours = 1;
    save("b", "K", "PARTIAL", std::nullopt, "2026-07-05");
    const std::string finding =
        R"([{"id":"id-1","session_id":"b","response_id":"r-b-K","stable_key":"K","response_value":"PARTIAL",)"
        R"("status":"OPEN","notes":null,"created_at":"2026-07-01T08:15:30+00:00",)"
        R"("updated_at":"2026-07-01T09:15:30+00:00"}])";
    EXPECT_EQ(ok("cmd_list_construction_findings", R"({"sessionId":"b"})"), finding);
    EXPECT_EQ(ok("cmd_list_construction_findings", R"({"sessionId":"a"})"), "[]");
    EXPECT_EQ(ok("cmd_list_construction_findings_by_campaign", R"({"campaignId":"camp"})"), finding);
    const std::string action =
        R"([{"id":"id-2","finding_id":"id-1","session_id":"a","assignee":null,"due_date":"2026-07-05",)"
        R"("priority":null,"status":"PLANNED","notes":null,"created_at":"2026-07-01T08:15:30+00:00",)"
        R"("updated_at":"2026-07-01T09:15:30+00:00"}])";
    EXPECT_EQ(ok("cmd_list_construction_actions", R"({"sessionId":"a"})"), action);
    EXPECT_EQ(ok("cmd_list_construction_actions", R"({"sessionId":"b"})"), "[]");
    EXPECT_EQ(ok("cmd_list_construction_actions_by_campaign", R"({"campaignId":"camp"})"), action);

    hours = 2;
    save("b", "K", "PASS", std::nullopt, std::nullopt);
    EXPECT_NE(ok("cmd_list_construction_findings_by_campaign", R"({"campaignId":"camp"})").find(R"("status":"CLOSED")"),
              std::string::npos);
    EXPECT_EQ(actions("cmd_list_construction_actions_by_campaign", R"({"campaignId":"camp"})"),
              std::vector<std::string>{"id-1|a|2026-07-05|PLANNED"});
    EXPECT_EQ(ok("cmd_list_construction_findings_by_campaign", R"({"campaignId":"other"})"), "[]");
}

// The status is derived once per sync from that day's date and stored: it does
// not move as the days pass, only when the answer is synced again.
TEST_F(ConstructionRegister, StoredStatusChangesOnlyAtTheNextSync) {
    add_session("s", "CONSTRUCTION_SITE");
    struct Case {
        const char* name;
        long long day;  // days after 2026-07-01
        std::optional<std::string> due_date;
        bool resync;
        const char* status;
    } cases[] = {
        {"due later", 0, "2026-07-10", true, "PLANNED"},
        {"due date passed, not synced", 10, "2026-07-10", false, "PLANNED"},
        {"synced on the due date", 9, "2026-07-10", true, "PLANNED"},
        {"synced the day after", 10, "2026-07-10", true, "OVERDUE"},
        {"a date-time of the day before", 10, "2026-07-10T23:00:00", true, "OVERDUE"},
        {"an empty due date is never overdue", 10, "", true, "PLANNED"},
        {"no due date", 10, std::nullopt, true, "PLANNED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hours = c.day * 24;
        if (c.resync) save("s", "K", "FAIL", "Anh Minh", c.due_date);
        auto listed = actions("cmd_list_construction_actions", R"({"sessionId":"s"})");
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed[0].substr(listed[0].rfind('|') + 1), c.status);
    }
}

TEST_F(ConstructionRegister, ActionsWithoutADueDateListFirst) {
    add_session("s", "CONSTRUCTION_SITE", "camp");
    save("s", "K1", "FAIL", std::nullopt, "2026-07-03");
    save("s", "K2", "FAIL", "Anh Minh", std::nullopt);
    save("s", "K3", "NO", std::nullopt, "2026-06-30");
    // Each failing answer also opens a plain finding, so the construction findings are id-1, id-4 and id-7.
    const std::vector<std::string> expected{"id-4|s|∅|PLANNED", "id-7|s|2026-06-30|OVERDUE",
                                            "id-1|s|2026-07-03|PLANNED"};
    EXPECT_EQ(actions("cmd_list_construction_actions", R"({"sessionId":"s"})"), expected);
    EXPECT_EQ(actions("cmd_list_construction_actions_by_campaign", R"({"campaignId":"camp"})"), expected);
}

TEST_F(ConstructionRegister, UnreadableRowFailsTheList) {
    ASSERT_TRUE(conn->exec_script("INSERT INTO construction_findings (id, session_id, response_id, stable_key,"
                                  " response_value, status, created_at, updated_at)"
                                  " VALUES ('f', 's', 'r', 'K', 'FAIL', 'OPEN', 'x', X'34')")
                    .ok());
    auto r = call("cmd_list_construction_findings", R"({"sessionId":"s"})");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.body, "Invalid column type Blob at index: 8, name: updated_at");
}

}  // namespace
}  // namespace kestrova::testing
