/*
 * Exercises cmd_list_resumable_assessments against rows seeded straight into the sessions and
 * responses tables through the fixture's connection. The helpers insert one session at a time with
 * bound parameters, add numbered answers, and read back the listed ids. Each test seeds rows,
 * calls the command, and compares either the ids or the full JSON reply. Tests that loop over
 * cases clear the tables first, because the command lists every open session and the exact-reply
 * checks expect a single item.
 */
#include <gtest/gtest.h>

#include "assessment/session_resumable.h"
#include "finding_fixture.h"

namespace kestrova::testing {
namespace {

class ResumableAssessments : public FindingFixture {
protected:
    // Runs a whole script and stops the test on failure, echoing the SQL that failed.
    void set(const std::string& sql) { ASSERT_TRUE(conn->exec_script(sql.c_str()).ok()) << sql; }
    // Inserts a session named 'Phiên ' followed by its id. A null status is stored as IN_PROGRESS
    // by coalesce, while a null lifecycle, framework or catalog stays NULL. framework defaults to
    // VN_LAW, so passing std::nullopt explicitly is the only way to store none.
    void session(const std::string& id, const std::string& updated_at, const std::optional<std::string>& status,
                 const std::optional<std::string>& lifecycle, const std::optional<std::string>& framework = "VN_LAW",
                 const std::optional<std::string>& catalog = std::nullopt) {
        auto stmt = db::Stmt::prepare(*conn,
                                      "INSERT INTO sessions (id, name, period_label, created_at, updated_at, status,"
                                      " lifecycle_status, framework_id, catalog_snapshot_json)"
                                      " VALUES (?1, 'Phiên ' || ?1, 'p', 't', ?2, coalesce(?3, 'IN_PROGRESS'), ?4, ?5, ?6)");
        ASSERT_TRUE(stmt.ok());
        stmt->bind(1, id).bind(2, updated_at).bind(3, status).bind(4, lifecycle).bind(5, framework).bind(6, catalog);
        ASSERT_TRUE(stmt->run().ok());
    }
    // Adds count answers with ids "<session>-<i>" and keys k0, k1, ..., all with the same response
    // text spliced into the SQL.
    void answers(const std::string& session, int count, const char* response = "PASS") {
        for (int i = 0; i < count; ++i)
            set("INSERT INTO responses (id, session_id, stable_key, response, updated_at) VALUES ('" + session + "-" +
                std::to_string(i) + "', '" + session + "', 'k" + std::to_string(i) + "', '" + response + "', 'u')");
    }
    // Returns the ids in reply order. On a reply that is not JSON the expectation fails and an
    // empty list is returned.
    std::vector<std::string> listed_ids() {
        auto list = json::parse(ok("cmd_list_resumable_assessments", "{}"));
        EXPECT_TRUE(list.ok());
        std::vector<std::string> ids;
        if (list.ok())
            for (const auto& item : list->as_array()) ids.push_back(item.find("session_id")->as_string());
        return ids;
    }
};

// Only sessions whose status is not CLOSED and whose lifecycle is NULL, DRAFT, PAUSED or
// IN_PROGRESS are listed, newest updated_at first. COMPLETED, lower-case 'paused' and both CLOSED
// rows drop out whatever their stamps, leaving draft (05:00), going (04:00), paused (03:00) and
// none (01:00).
TEST_F(ResumableAssessments, ListsOpenSessionsWithAnOpenLifecycleNewestFirst) {
    session("none", "2026-07-01T01:00:00+00:00", std::nullopt, std::nullopt);
    session("draft", "2026-07-01T05:00:00+00:00", std::nullopt, "DRAFT");
    session("paused", "2026-07-01T03:00:00+00:00", std::nullopt, "PAUSED");
    session("going", "2026-07-01T04:00:00+00:00", std::nullopt, "IN_PROGRESS");
    session("completed", "2026-07-01T06:00:00+00:00", std::nullopt, "COMPLETED");
    session("lower", "2026-07-01T06:00:00+00:00", std::nullopt, "paused");
    session("closed", "2026-07-01T07:00:00+00:00", "CLOSED", std::nullopt);
    session("closed-draft", "2026-07-01T07:00:00+00:00", "CLOSED", "DRAFT");
    EXPECT_EQ(listed_ids(), (std::vector<std::string>{"draft", "going", "paused", "none"}));
}

// Each case seeds one session with the given catalog snapshot and answer count, then compares the
// whole reply text.
TEST_F(ResumableAssessments, ProgressRunsThroughTheFrozenCatalogOrTheAnswers) {
    struct Case {
        std::optional<std::string> catalog;
        int answered;
        const char* progress;  // catalog_total, completed, remaining, progress_pct
    };
    // catalog_total is the length of catalog.reports when that is an array with items. Otherwise
    // it is the length of a top-level reports array (3 in the fourth case, where catalog.reports
    // is an object). Without either, as with the unparsable snapshot, it is the answer count with
    // a floor of one (5, 1, 2). remaining_count is total minus completed, clamped at zero.
    // progress_pct is completed over total times 100 with no cap, so 12 answers against 10 reports
    // give 120.0, and 1 of 3 gives 33.333...
    const Case cases[] = {
        {std::nullopt, 5, R"("catalog_total":5,"completed_count":5,"remaining_count":0,"progress_pct":100.0})"},
        {std::nullopt, 0, R"("catalog_total":1,"completed_count":0,"remaining_count":1,"progress_pct":0.0})"},
        {R"({"catalog":{"reports":[1,2,3,4,5,6,7,8,9,10]}})", 12,
         R"("catalog_total":10,"completed_count":12,"remaining_count":0,"progress_pct":120.0})"},
        {R"({"catalog":{"reports":{}},"reports":[1,2,3]})", 1,
         R"("catalog_total":3,"completed_count":1,"remaining_count":2,"progress_pct":33.33333333333333})"},
        {"{not json", 2, R"("catalog_total":2,"completed_count":2,"remaining_count":0,"progress_pct":100.0})"},
        {R"({"catalog":{"reports":[]},"reports":[1]})", 0,
         R"("catalog_total":1,"completed_count":0,"remaining_count":1,"progress_pct":0.0})"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string id = "s" + std::to_string(++n);
        SCOPED_TRACE(id);
        set("DELETE FROM sessions; DELETE FROM responses");
        session(id, "2026-07-01T01:00:00+00:00", std::nullopt, std::nullopt, "VN_LAW", c.catalog);
        answers(id, c.answered);
        // A NULL lifecycle is reported as IN_PROGRESS, campaign fields are null without a
        // campaign, and VN_LAW falls in the GENERAL flow group.
        EXPECT_EQ(ok("cmd_list_resumable_assessments", "{}"),
                  "[{\"session_id\":\"" + id + "\",\"session_name\":\"Phiên " + id +
                      R"(","framework_id":"VN_LAW","lifecycle_status":"IN_PROGRESS","status":"IN_PROGRESS",)"
                      R"("updated_at":"2026-07-01T01:00:00+00:00","campaign_id":null,"campaign_name":null,)"
                      R"("assessment_kind":null,"assessment_sequence":null,"flow_group":"GENERAL",)" +
                      c.progress + "]");
    }
}

// completed_count counts the upper-case values PASS, FAIL, PARTIAL and N_A. Of these six answers
// the lower-case 'pass' and the NULL are left out, giving 4.
TEST_F(ResumableAssessments, CompletedCountsEveryAnswerValueButUnknownTexts) {
    session("s", "t", std::nullopt, std::nullopt);
    answers("s", 1, "PASS");
    set("INSERT INTO responses (id, session_id, stable_key, response, updated_at) VALUES"
        " ('a', 's', 'a', 'FAIL', 'u'), ('b', 's', 'b', 'PARTIAL', 'u'), ('c', 's', 'c', 'N_A', 'u'),"
        " ('d', 's', 'd', 'pass', 'u'), ('e', 's', 'e', NULL, 'u')");
    auto list = json::parse(ok("cmd_list_resumable_assessments", "{}"));
    ASSERT_TRUE(list.ok());
    EXPECT_EQ(list->as_array()[0].find("completed_count")->as_int(), 4);
}

// The campaign name comes from the campaigns row the session points to, while kind and sequence
// are passed through as stored.
TEST_F(ResumableAssessments, CarriesTheCampaignNameAndTheFlowGroup) {
    set("INSERT INTO programs (id, name, created_at, updated_at) VALUES ('p', 'Dự án', 't', 't')");
    set("INSERT INTO campaigns (id, program_id, name, period_label, created_at, updated_at) VALUES ('c', 'p', 'Đợt 1', '2026', 't', 't')");
    struct Case {
        std::optional<std::string> framework;
        const char* flow_group;
    };
    // Only the exact id CONSTRUCTION_LEGAL maps to the CONSTRUCTION flow group. The bare
    // CONSTRUCTION, a lower-case construction id and no framework all give GENERAL.
    const Case cases[] = {{"CONSTRUCTION_LEGAL", "CONSTRUCTION"},
                          {"CONSTRUCTION", "GENERAL"},
                          {"construction_site", "GENERAL"},
                          {std::nullopt, "GENERAL"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framework.value_or("none"));
        set("DELETE FROM sessions");
        session("s", "t", std::nullopt, std::nullopt, c.framework);
        set("UPDATE sessions SET campaign_id = 'c', assessment_kind = 'follow_up', assessment_sequence = 2");
        auto list = json::parse(ok("cmd_list_resumable_assessments", "{}"));
        ASSERT_TRUE(list.ok());
        const auto& item = list->as_array().at(0);
        EXPECT_EQ(item.find("flow_group")->as_string(), c.flow_group);
        EXPECT_EQ(item.find("campaign_name")->as_string(), "Đợt 1");
        EXPECT_EQ(item.find("assessment_kind")->as_string(), "follow_up");
        EXPECT_EQ(item.find("assessment_sequence")->as_int(), 2);
    }
    // A campaign id without its row gives no name.
    set("UPDATE sessions SET campaign_id = 'gone'");
    auto list = json::parse(ok("cmd_list_resumable_assessments", "{}"));
    ASSERT_TRUE(list.ok());
    EXPECT_TRUE(list->as_array().at(0).find("campaign_name")->is_null());
}

}  // namespace
}  // namespace kestrova::testing
