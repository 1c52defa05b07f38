// Programs and campaigns through their commands and store functions, with the
// test clock at 2026-07-01T08:15:30Z plus `hours` and ids "id-1", "id-2", ...
#include <gtest/gtest.h>

#include "assessment/campaign.h"
#include "assessment/finding_fixture.h"
#include "assessment/program.h"

namespace kestrova::testing {
namespace {

class CampaignCommands : public FindingFixture {
protected:
    std::string add_program(const std::string& name) {
        auto program = assessment::insert_program(*conn, env.services, {name});
        EXPECT_TRUE(program.ok()) << program.error_text();
        return program.ok() ? program->id : "";
    }
    std::string add_campaign(const std::string& program_id, const std::string& name) {
        auto campaign = assessment::insert_campaign(*conn, env.services, {program_id, name, "2026"});
        EXPECT_TRUE(campaign.ok()) << campaign.error_text();
        return campaign.ok() ? campaign->id : "";
    }
};

TEST_F(CampaignCommands, EmptyListsAndUnknownIds) {
    struct Case {
        const char* command;
        const char* payload;
        const char* reply;
    } cases[] = {
        {"cmd_list_programs", "{}", "[]"},
        {"cmd_list_campaigns", "{}", "[]"},
        {"cmd_list_campaigns", R"({"programId":null})", "[]"},
        {"cmd_list_campaigns", R"({"programId":"unknown"})", "[]"},
        {"cmd_get_program", R"({"id":"unknown"})", "null"},
        {"cmd_get_campaign", R"({"id":"unknown"})", "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(ok(c.command, c.payload), c.reply) << c.command << " " << c.payload;
}

TEST_F(CampaignCommands, ProgramIsStoredActiveWithoutTimeline) {
    assessment::NewProgram input{"Nhà xưởng B", "NX-B", "CONSTRUCTION_LEGAL+SITE", "Công ty A", "Nhà thầu C",
                                 "Lô 4", R"({"k":1})"};
    auto program = assessment::insert_program(*conn, env.services, input);
    ASSERT_TRUE(program.ok()) << program.error_text();
    const std::string expected =
        R"({"id":"id-1","name":"Nhà xưởng B","code":"NX-B","framework_scope":"CONSTRUCTION_LEGAL+SITE",)"
        R"("owner":"Công ty A","main_contractor":"Nhà thầu C","site_label":"Lô 4","status":"ACTIVE",)"
        R"("metadata_json":"{\"k\":1}","created_at":"2026-07-01T08:15:30+00:00",)"
        R"("updated_at":"2026-07-01T08:15:30+00:00","current_stage":null,"progress_pct":null,)"
        R"("total_assessments":null})";
    EXPECT_EQ(ok("cmd_get_program", R"({"id":"id-1"})"), expected);
    EXPECT_EQ(ok("cmd_list_programs", "{}"), "[" + expected + "]");
}

TEST_F(CampaignCommands, ListsAreNewestFirst) {
    auto first = add_program("P1");  // id-1
    hours = 1;
    auto second = add_program("P2");  // id-2
    add_campaign(first, "C1");        // id-3
    hours = 2;
    add_campaign(second, "C2");  // id-4
    hours = 3;
    add_campaign(first, "C3");  // id-5
    auto ids = [&](std::string_view command, std::string_view payload) {
        std::vector<std::string> out;
        auto reply = json::parse(ok(command, payload));
        if (reply.ok())
            for (const auto& row : reply->as_array()) out.push_back(row.find("id")->as_string());
        return out;
    };
    EXPECT_EQ(ids("cmd_list_programs", "{}"), (std::vector<std::string>{"id-2", "id-1"}));
    EXPECT_EQ(ids("cmd_list_campaigns", "{}"), (std::vector<std::string>{"id-5", "id-4", "id-3"}));
    EXPECT_EQ(ids("cmd_list_campaigns", R"({"programId":"id-1"})"), (std::vector<std::string>{"id-5", "id-3"}));
}

TEST_F(CampaignCommands, CreateCampaignStoresItOpen) {
    add_program("P");  // id-1
    const std::string expected =
        R"({"id":"id-2","program_id":"id-1","name":"","period_label":"Q3","framework_id":"CONSTRUCTION_SITE",)"
        R"("status":"OPEN","created_at":"2026-07-01T08:15:30+00:00","updated_at":"2026-07-01T08:15:30+00:00",)"
        R"("closed_at":null,"objective":"Nghiệm thu","construction_stage":null})";
    EXPECT_EQ(ok("cmd_create_campaign_v2", R"({"programId":"id-1","name":"","periodLabel":"Q3",)"
                                           R"("frameworkId":"CONSTRUCTION_SITE","objective":"Nghiệm thu",)"
                                           R"("constructionStage":null})"),
              expected);
    EXPECT_EQ(ok("cmd_get_campaign", R"({"id":"id-2"})"), expected);
}

TEST_F(CampaignCommands, CampaignOfAnUnknownProgramIsRefusedAndNotStored) {
    auto reply = call("cmd_create_campaign_v2", R"({"programId":"nowhere","name":"C","periodLabel":"Q3"})");
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.body, "FOREIGN KEY constraint failed");
    EXPECT_EQ(one(*conn, "SELECT count(*) FROM campaigns"), "0");
}

TEST_F(CampaignCommands, TimelineStoresStageProgressAndSessionCount) {
    auto program = add_program("P");
    for (const char* id : {"s1", "s2", "s3"}) add_session(id, "CONSTRUCTION_SITE");
    add_session("elsewhere", "CONSTRUCTION_SITE");
    ASSERT_TRUE(conn->exec_script("UPDATE sessions SET program_id = 'id-1' WHERE id != 'elsewhere';"
                                  "UPDATE sessions SET status = 'CLOSED' WHERE id = 's2'")
                    .ok());
    struct Case {
        std::string payload;
        std::string stored;  // current_stage|progress_pct|total_assessments|updated_at
    } cases[] = {
        {R"({"programId":"id-1","currentStage":"Móng","progressPct":42})", "Móng|42.0|3|2026-07-01T09:15:30+00:00"},
        {R"({"programId":"id-1","currentStage":"Thân","progressPct":150.5})",
         "Thân|150.5|3|2026-07-01T10:15:30+00:00"},
        {R"({"programId":"id-1","progressPct":-5})", "∅|-5.0|3|2026-07-01T11:15:30+00:00"},
        {R"({"programId":"id-1","currentStage":null})", "∅|∅|3|2026-07-01T12:15:30+00:00"},
    };
    for (const auto& c : cases) {
        ++hours;
        EXPECT_EQ(ok("cmd_update_project_timeline", c.payload), "null");
        EXPECT_EQ(one(*conn, "SELECT current_stage, progress_pct, total_assessments, updated_at FROM programs"),
                  c.stored)
            << c.payload;
    }
    EXPECT_EQ(ok("cmd_update_project_timeline", R"({"programId":"unknown","progressPct":1})"), "null");
    auto reply = json::parse(ok("cmd_get_program", R"({"id":"id-1"})"));
    ASSERT_TRUE(reply.ok());
    EXPECT_TRUE(reply->find("progress_pct")->is_null());
    EXPECT_EQ(reply->find("total_assessments")->as_int(), 3);
    EXPECT_EQ(program, "id-1");
}

TEST_F(CampaignCommands, TimelineCountFailureIsAnErrorAndChangesNothing) {
    add_program("P");
    ASSERT_TRUE(conn->exec_script("ALTER TABLE sessions RENAME TO sessions_elsewhere").ok());
    hours = 1;
    auto updated = assessment::update_project_timeline(*conn, env.services, {"id-1", "Móng", 10.0});
    ASSERT_FALSE(updated.ok());
    EXPECT_EQ(updated.error_text(), "no such table: sessions");
    EXPECT_EQ(one(*conn, "SELECT current_stage, progress_pct, total_assessments, updated_at FROM programs"),
              "∅|∅|∅|2026-07-01T08:15:30+00:00");
}

// Columns added later read as null when they hold a value of another type; a
// stored integer progress reads as the equal number.
TEST_F(CampaignCommands, LateColumnsReadLeniently) {
    add_program("P");
    add_campaign("id-1", "C");
    ASSERT_TRUE(conn->exec_script("UPDATE programs SET current_stage = x'00', progress_pct = 'nhiều',"
                                  " total_assessments = 'ba';"
                                  "UPDATE campaigns SET objective = x'07', construction_stage = x'01'")
                    .ok());
    auto program = json::parse(ok("cmd_get_program", R"({"id":"id-1"})"));
    auto campaign = json::parse(ok("cmd_get_campaign", R"({"id":"id-2"})"));
    ASSERT_TRUE(program.ok() && campaign.ok());
    for (const char* key : {"current_stage", "progress_pct", "total_assessments"})
        EXPECT_TRUE(program->find(key)->is_null()) << key;
    for (const char* key : {"objective", "construction_stage"}) EXPECT_TRUE(campaign->find(key)->is_null()) << key;

    ASSERT_TRUE(conn->exec_script("UPDATE programs SET progress_pct = 42").ok());
    EXPECT_NE(ok("cmd_list_programs", "{}").find(R"("progress_pct":42.0)"), std::string::npos);

    // An earlier column of the wrong type fails the read.
    ASSERT_TRUE(conn->exec_script("UPDATE campaigns SET framework_id = x'05'").ok());
    auto reply = call("cmd_list_campaigns", "{}");
    EXPECT_FALSE(reply.ok);
    EXPECT_NE(reply.body.find("framework_id"), std::string::npos) << reply.body;
}

TEST_F(CampaignCommands, CloseCampaignStampsEveryClose) {
    add_program("P");
    add_campaign("id-1", "C");
    auto first = call("cmd_close_campaign", R"({"campaignId":"unknown"})");
    EXPECT_FALSE(first.ok);
    EXPECT_EQ(first.body, "Không tìm thấy campaign.");
    for (int h : {1, 2}) {
        hours = h;
        const std::string at = stamp();
        EXPECT_EQ(ok("cmd_close_campaign", R"({"campaignId":"id-2"})"),
                  R"({"id":"id-2","program_id":"id-1","name":"C","period_label":"2026","framework_id":null,)"
                  R"("status":"CLOSED","created_at":"2026-07-01T08:15:30+00:00","updated_at":")" + at +
                      R"(","closed_at":")" + at + R"(","objective":null,"construction_stage":null})");
    }
}

TEST_F(CampaignCommands, AttachWritesLineageAndMovesConstructionFindings) {
    add_session("s", "CONSTRUCTION_SITE");
    add_session("other", "CONSTRUCTION_SITE");
    ASSERT_TRUE(conn->exec_script(
                        "UPDATE sessions SET lifecycle_status = 'PAUSED', assessment_kind = 'clone';"
                        "INSERT INTO construction_findings (id, session_id, response_id, stable_key, response_value,"
                        " created_at, updated_at, origin_session_id) VALUES"
                        " ('f1', 's', 'r1', 'K1', 'FAIL', 't', 't', 'earlier'),"
                        " ('f2', 's', 'r2', 'K2', 'FAIL', 't', 't', NULL),"
                        " ('f3', 'other', 'r3', 'K3', 'FAIL', 't', 't', NULL)")
                    .ok());
    assessment::SessionLineage lineage{"s", "p", "c", "follow_up", 2, "prev", R"({"only":"FAIL"})", std::nullopt};
    ASSERT_TRUE(assessment::attach_session_to_campaign(*conn, lineage).ok());
    EXPECT_EQ(rows(*conn,
                   "SELECT id, program_id, campaign_id, assessment_kind, assessment_sequence, source_session_id,"
                   " lifecycle_status, follow_up_filter_json, carry_forward_json, updated_at FROM sessions ORDER BY id"),
              (std::vector<std::string>{
                  "other|∅|∅|clone|∅|∅|PAUSED|∅|∅|2026-01-01T00:00:00+00:00",
                  R"(s|p|c|follow_up|2|prev|IN_PROGRESS|{"only":"FAIL"}|∅|2026-01-01T00:00:00+00:00)"}));
    EXPECT_EQ(rows(*conn, "SELECT id, campaign_id, origin_session_id FROM construction_findings ORDER BY id"),
              (std::vector<std::string>{"f1|c|earlier", "f2|c|s", "f3|∅|∅"}));
    EXPECT_TRUE(assessment::attach_session_to_campaign(*conn, {"unknown", "p", "c", "baseline"}).ok());
}

}  // namespace
}  // namespace kestrova::testing
