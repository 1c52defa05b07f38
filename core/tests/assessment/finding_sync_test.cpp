#include "assessment/finding_sync.h"

#include <gtest/gtest.h>

#include "assessment/finding_fixture.h"

namespace kestrova::testing {
namespace {

using assessment::sync_findings_for_action_plan;
using assessment::sync_findings_for_answer;

constexpr const char* kT0 = "2026-07-01T08:15:30+00:00";
constexpr const char* kT1 = "2026-07-01T09:15:30+00:00";
constexpr const char* kT2 = "2026-07-01T10:15:30+00:00";

std::string at(const char* stamp) { return stamp; }

class FindingSync : public FindingFixture {
protected:
    std::vector<std::string> findings() {
        return rows(*conn,
                    "SELECT id, session_id, response_id, response_value, status, campaign_id, origin_session_id,"
                    " closed_in_session_id, created_at, updated_at FROM findings ORDER BY session_id");
    }
    void expect_synced(const assessment::ResponseRow& row) {
        auto synced = sync_findings_for_answer(*conn, env.services, row);
        EXPECT_TRUE(synced.ok()) << synced.error_text();
    }
    void add_trigger(const std::string& table) {
        std::string sql = "CREATE TRIGGER refuse_" + table + " BEFORE INSERT ON " + table +
                          " BEGIN SELECT RAISE(ABORT, 'refused'); END";
        ASSERT_TRUE(conn->exec_script(sql.c_str()).ok());
    }
};

// Answers saved one hour apart; the findings of key K afterwards.
TEST_F(FindingSync, AnswersOpenCloseAndReopenTheFindingOfTheirSession) {
    struct Step {
        const char* session;
        std::optional<std::string> response;
    };
    struct Case {
        const char* name;
        std::optional<std::string> campaign;
        std::vector<Step> steps;
        std::vector<std::string> findings;
    } cases[] = {
        {"FAIL opens", std::nullopt, {{"a", "FAIL"}}, {at("id-1|a|r-a-K|FAIL|OPEN|∅|a|∅|") + kT0 + "|" + kT0}},
        {"FAIL in a campaign carries it", "camp", {{"a", "PARTIAL"}},
         {at("id-1|a|r-a-K|PARTIAL|OPEN|camp|a|∅|") + kT0 + "|" + kT0}},
        {"PASS closes", std::nullopt, {{"a", "FAIL"}, {"a", "PASS"}},
         {at("id-1|a|r-a-K|FAIL|CLOSED|∅|a|a|") + kT0 + "|" + kT1}},
        {"PARTIAL reopens and keeps where it was closed", std::nullopt, {{"a", "FAIL"}, {"a", "PASS"}, {"a", "PARTIAL"}},
         {at("id-1|a|r-a-K|PARTIAL|OPEN|∅|a|a|") + kT0 + "|" + kT2}},
        {"a second PASS leaves a closed finding alone", std::nullopt, {{"a", "FAIL"}, {"a", "PASS"}, {"a", "PASS"}},
         {at("id-1|a|r-a-K|FAIL|CLOSED|∅|a|a|") + kT0 + "|" + kT1}},
        {"N_A leaves it open", std::nullopt, {{"a", "FAIL"}, {"a", "N_A"}},
         {at("id-1|a|r-a-K|FAIL|OPEN|∅|a|∅|") + kT0 + "|" + kT0}},
        {"a cleared answer leaves it open", std::nullopt, {{"a", "PARTIAL"}, {"a", std::nullopt}},
         {at("id-1|a|r-a-K|PARTIAL|OPEN|∅|a|∅|") + kT0 + "|" + kT0}},
        {"lower case opens none", std::nullopt, {{"a", "fail"}}, {}},
        {"legacy NO opens none", std::nullopt, {{"a", "NO"}}, {}},
        {"PASS alone writes nothing", std::nullopt, {{"a", "PASS"}}, {}},
        {"PASS of another session of the campaign closes nothing", "camp", {{"a", "FAIL"}, {"b", "PASS"}},
         {at("id-1|a|r-a-K|FAIL|OPEN|camp|a|∅|") + kT0 + "|" + kT0}},
        {"each session keeps its own finding", "camp", {{"a", "FAIL"}, {"b", "PARTIAL"}},
         {at("id-1|a|r-a-K|FAIL|OPEN|camp|a|∅|") + kT0 + "|" + kT0,
          at("id-2|b|r-b-K|PARTIAL|OPEN|camp|b|∅|") + kT1 + "|" + kT1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(conn->exec_script("DELETE FROM sessions; DELETE FROM findings;").ok());
        ids = 0;
        add_session("a", "VN_LAW", c.campaign);
        add_session("b", "VN_LAW", c.campaign);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            hours = static_cast<long long>(i);
            expect_synced(answer(c.steps[i].session, "K", c.steps[i].response));
        }
        EXPECT_EQ(findings(), c.findings);
    }
}

TEST_F(FindingSync, ConstructionSessionsKeepBothRegisters) {
    add_session("s", "CONSTRUCTION_SITE");
    expect_synced(answer("s", "K", "FAIL"));
    EXPECT_EQ(findings().size(), 1u);
    EXPECT_EQ(rows(*conn, "SELECT session_id, stable_key, status FROM construction_findings"),
              std::vector<std::string>{"s|K|OPEN"});
}

// The answer's write stands and commits when the construction register fails
// half-way; the half-done construction rows are rolled back.
TEST_F(FindingSync, FailedConstructionSyncIsRolledBackAlone) {
    add_session("s", "CONSTRUCTION_SITE");
    add_trigger("construction_actions");
    auto row = answer("s", "K", "FAIL");
    row.action_assignee = "Anh Minh";
    {
        auto tx = db::Tx::begin(*conn);
        ASSERT_TRUE(tx.ok());
        ASSERT_TRUE(conn->exec_script("INSERT INTO responses (id, session_id, stable_key, response, updated_at)"
                                      " VALUES ('r-s-K', 's', 'K', 'FAIL', 'now')")
                        .ok());
        expect_synced(row);
        ASSERT_TRUE(tx->commit().ok());
    }
    EXPECT_EQ(rows(*conn, "SELECT id FROM responses"), std::vector<std::string>{"r-s-K"});
    EXPECT_EQ(findings().size(), 1u);
    EXPECT_TRUE(rows(*conn, "SELECT id FROM construction_findings").empty());
}

TEST_F(FindingSync, FailedFindingsStepIsIgnored) {
    add_session("s", "CONSTRUCTION_LEGAL");
    add_trigger("findings");
    expect_synced(answer("s", "K", "PARTIAL"));
    EXPECT_TRUE(findings().empty());
    EXPECT_EQ(rows(*conn, "SELECT session_id, status FROM construction_findings"), std::vector<std::string>{"s|OPEN"});
}

TEST_F(FindingSync, UnreadableCampaignIsAFailure) {
    ASSERT_TRUE(conn->exec_script("INSERT INTO sessions (id, name, period_label, created_at, updated_at, campaign_id)"
                                  " VALUES ('s', 'Phiên', '2026', 'x', 'x', X'07')")
                    .ok());
    auto synced = sync_findings_for_answer(*conn, env.services, answer("s", "K", "FAIL"));
    ASSERT_FALSE(synced.ok());
    EXPECT_EQ(synced.error_text(), "Invalid column type Blob at index: 0, name: campaign_id");
    EXPECT_TRUE(findings().empty());
}

TEST_F(FindingSync, ActionPlansKeepOnlyTheConstructionRegister) {
    add_session("s", "CONSTRUCTION_SITE");
    auto row = answer("s", "K", "FAIL");
    row.action_due_date = "2026-06-30";
    sync_findings_for_action_plan(*conn, env.services, row);
    EXPECT_TRUE(findings().empty());
    EXPECT_EQ(rows(*conn, "SELECT due_date, status FROM construction_actions"),
              std::vector<std::string>{"2026-06-30|OVERDUE"});
}

}  // namespace
}  // namespace kestrova::testing
