#include <gtest/gtest.h>

#include "finding_fixture.h"

namespace kestrova::testing {
namespace {

constexpr const char* kKey = "VN-ZEL-AUDIT::2026-07-01::ATVSLD::001";

class ResponseCommands : public FindingFixture {
protected:
    void SetUp() override {
        FindingFixture::SetUp();
        add_session("s", "ZEL_VN_AUDIT", "camp-1");
    }
    void set(const std::string& sql) { ASSERT_TRUE(conn->exec_script(sql.c_str()).ok()) << sql; }

    std::string save(const std::string& response_json, const std::string& notes_json = "null") {
        return ok("cmd_save_response", std::string(R"({"sessionId":"s","stableKey":")") + kKey +
                                           R"(","response":)" + response_json + R"(,"notes":)" + notes_json + "}");
    }
    std::string plan(const std::string& fields) {
        return ok("cmd_save_action_plan",
                  std::string(R"({"sessionId":"s","stableKey":")") + kKey + "\"," + fields + "}");
    }
    std::string answer_row() {
        return one(*conn, "SELECT response, notes, updated_at, action_assignee, action_due_date, action_priority,"
                          " action_notes FROM responses");
    }
    std::vector<std::string> findings() {
        return rows(*conn,
                    "SELECT id, session_id, response_id, stable_key, response_value, status, campaign_id,"
                    " origin_session_id, closed_in_session_id, created_at, updated_at, severity, notes FROM findings");
    }
    std::string session_stamp() { return one(*conn, "SELECT updated_at FROM sessions WHERE id = 's'"); }
};

TEST_F(ResponseCommands, FirstSaveRepliesTheRowAndOpensAFindingInTheSessionsCampaign) {
    EXPECT_EQ(save(R"("FAIL")", R"("Thiếu hồ sơ")"),
              std::string(R"({"id":"id-1","session_id":"s","stable_key":")") + kKey +
                  R"(","response":"FAIL","notes":"Thiếu hồ sơ","updated_at":"2026-07-01T08:15:30+00:00",)"
                  R"("action_assignee":null,"action_due_date":null,"action_priority":null,"action_notes":null})");
    EXPECT_EQ(findings(), (std::vector<std::string>{std::string("id-2|s|id-1|") + kKey +
                                                     "|FAIL|OPEN|camp-1|s|∅|2026-07-01T08:15:30+00:00|"
                                                     "2026-07-01T08:15:30+00:00|∅|∅"}));
    EXPECT_EQ(session_stamp(), "2026-07-01T08:15:30+00:00");
}

TEST_F(ResponseCommands, AFindingFollowsTheAnswersOfItsSession) {
    struct Step {
        const char* response;
        const char* finding;  // response_value|status|closed_in_session_id|created_at|updated_at
    };
    const Step steps[] = {
        {R"("FAIL")", "FAIL|OPEN|∅|2026-07-01T08:15:30+00:00|2026-07-01T08:15:30+00:00"},
        {R"("PASS")", "FAIL|CLOSED|s|2026-07-01T08:15:30+00:00|2026-07-01T09:15:30+00:00"},
        {R"("PARTIAL")", "PARTIAL|OPEN|s|2026-07-01T08:15:30+00:00|2026-07-01T10:15:30+00:00"},
        // N_A, null, lower case and the legacy NO leave it as it is.
        {R"("N_A")", "PARTIAL|OPEN|s|2026-07-01T08:15:30+00:00|2026-07-01T10:15:30+00:00"},
        {"null", "PARTIAL|OPEN|s|2026-07-01T08:15:30+00:00|2026-07-01T10:15:30+00:00"},
        {R"("pass")", "PARTIAL|OPEN|s|2026-07-01T08:15:30+00:00|2026-07-01T10:15:30+00:00"},
        {R"("NO")", "PARTIAL|OPEN|s|2026-07-01T08:15:30+00:00|2026-07-01T10:15:30+00:00"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.response);
        save(step.response);
        EXPECT_EQ(rows(*conn, "SELECT response_value, status, closed_in_session_id, created_at, updated_at"
                              " FROM findings"),
                  std::vector<std::string>{step.finding});
        ++hours;
    }
    EXPECT_EQ(one(*conn, "SELECT COUNT(*), response FROM responses"), "1|NO");
}

TEST_F(ResponseCommands, LowerCaseFailIsStoredAndOpensNoFinding) {
    save(R"("fail")");
    EXPECT_EQ(one(*conn, "SELECT response FROM responses"), "fail");
    EXPECT_TRUE(findings().empty());
}

TEST_F(ResponseCommands, AnAnswerAndItsPlanAreWrittenIndependently) {
    save(R"("FAIL")", R"("n")");
    hours = 1;
    plan(R"("assignee":"An","dueDate":"2026-08-01","priority":"HIGH","actionNotes":"Sửa")");
    EXPECT_EQ(answer_row(), "FAIL|n|2026-07-01T09:15:30+00:00|An|2026-08-01|HIGH|Sửa");
    hours = 2;
    // A null response and null notes clear both and keep the plan.
    EXPECT_EQ(save("null"),
              std::string(R"({"id":"id-1","session_id":"s","stable_key":")") + kKey +
                  R"(","response":null,"notes":null,"updated_at":"2026-07-01T10:15:30+00:00",)"
                  R"("action_assignee":"An","action_due_date":"2026-08-01","action_priority":"HIGH","action_notes":"Sửa"})");
    hours = 3;
    // A plan of nulls clears all four and keeps the answer.
    save(R"("PARTIAL")", R"("m")");
    plan(R"("assignee":null,"dueDate":null,"priority":null,"actionNotes":null)");
    EXPECT_EQ(answer_row(), "PARTIAL|m|2026-07-01T11:15:30+00:00|∅|∅|∅|∅");
    EXPECT_EQ(session_stamp(), "2026-07-01T11:15:30+00:00");
}

TEST_F(ResponseCommands, APlanWithoutAnAnswerCreatesAFailingAnswerButNoFinding) {
    EXPECT_EQ(plan(R"("assignee":"An","dueDate":null,"priority":"LOW","actionNotes":null)"),
              std::string(R"({"id":"id-1","session_id":"s","stable_key":")") + kKey +
                  R"(","response":"FAIL","notes":null,"updated_at":"2026-07-01T08:15:30+00:00",)"
                  R"("action_assignee":"An","action_due_date":null,"action_priority":"LOW","action_notes":null})");
    EXPECT_TRUE(findings().empty());
}

TEST_F(ResponseCommands, ClosedAndMissingSessionsAreRefusedBeforeAnyWrite) {
    save(R"("PASS")");
    set("UPDATE sessions SET status = 'CLOSED', updated_at = 'u'");
    hours = 1;
    struct Case {
        const char* command;
        const char* session;
        const char* text;
    };
    const Case cases[] = {
        {"cmd_save_response", "s", "Phiên đánh giá đã đóng — chỉ xem, không chỉnh sửa."},
        {"cmd_save_action_plan", "s", "Phiên đánh giá đã đóng — chỉ xem, không chỉnh sửa."},
        {"cmd_save_response", "nope", "Không tìm thấy phiên đánh giá."},
        {"cmd_save_action_plan", "nope", "Không tìm thấy phiên đánh giá."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.session);
        auto r = call(c.command, std::string(R"({"sessionId":")") + c.session + R"(","stableKey":"k2",)"
                                     R"("response":"FAIL","notes":null,"assignee":"x"})");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.body, c.text);
    }
    EXPECT_EQ(one(*conn, "SELECT COUNT(*) FROM responses"), "1");
    EXPECT_EQ(answer_row(), "PASS|∅|2026-07-01T08:15:30+00:00|∅|∅|∅|∅");
    EXPECT_EQ(session_stamp(), "u");
}

TEST_F(ResponseCommands, AFailedWriteLeavesNothingWhileAFailedRegisterLeavesTheAnswer) {
    struct Case {
        const char* trigger;
        bool saved;
        const char* error;
    };
    const Case cases[] = {
        // The session's stamp is part of the answer's write: all of it rolls back.
        {"CREATE TRIGGER t BEFORE UPDATE ON sessions BEGIN SELECT RAISE(FAIL, 'stamp refused'); END", false,
         "stamp refused"},
        // The registers are kept best-effort: the answer stands without them.
        {"CREATE TRIGGER t BEFORE INSERT ON findings BEGIN SELECT RAISE(FAIL, 'no finding'); END", true, ""},
        {"CREATE TRIGGER t BEFORE INSERT ON construction_findings BEGIN SELECT RAISE(FAIL, 'no register'); END", true,
         ""},
    };
    set("UPDATE sessions SET framework_id = 'CONSTRUCTION_SITE'");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        set("DELETE FROM responses; DELETE FROM findings; DELETE FROM construction_findings; DROP TRIGGER IF EXISTS t");
        set(c.trigger);
        auto r = call("cmd_save_response", std::string(R"({"sessionId":"s","stableKey":")") + kKey +
                                               R"(","response":"FAIL","notes":null})");
        EXPECT_EQ(r.ok, c.saved);
        if (!c.saved) EXPECT_EQ(r.body, c.error);
        EXPECT_EQ(one(*conn, "SELECT COUNT(*) FROM responses"), c.saved ? "1" : "0");
    }
    EXPECT_EQ(one(*conn, "SELECT COUNT(*) FROM findings"), "1");
    EXPECT_EQ(one(*conn, "SELECT COUNT(*) FROM construction_findings"), "0");
}

TEST_F(ResponseCommands, ListRepliesTheSessionsAnswersOnly) {
    EXPECT_EQ(ok("cmd_list_responses", R"({"sessionId":"s"})"), "[]");
    add_session("other", "VN_LAW");
    save(R"("PASS")");
    ok("cmd_save_response", R"({"sessionId":"other","stableKey":"k","response":"FAIL","notes":null})");
    auto list = json::parse(ok("cmd_list_responses", R"({"sessionId":"s"})"));
    ASSERT_TRUE(list.ok());
    ASSERT_EQ(list->as_array().size(), 1u);
    EXPECT_EQ(list->as_array()[0].find("response")->as_string(), "PASS");
    EXPECT_EQ(ok("cmd_list_responses", R"({"sessionId":"nope"})"), "[]");
}

TEST_F(ResponseCommands, PlanColumnsOfTheWrongTypeReadAsNullWhileTheAnswerMustBeText) {
    set("INSERT INTO responses (id, session_id, stable_key, response, updated_at, action_priority)"
        " VALUES ('r1', 's', 'k1', 'PASS', 'u', X'03')");
    auto list = json::parse(ok("cmd_list_responses", R"({"sessionId":"s"})"));
    ASSERT_TRUE(list.ok());
    EXPECT_TRUE(list->as_array()[0].find("action_priority")->is_null());
    set("INSERT INTO responses (id, session_id, stable_key, response, updated_at) VALUES ('r2', 's', 'k2', X'04', 'u')");
    auto r = call("cmd_list_responses", R"({"sessionId":"s"})");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.body, "Invalid column type Blob at index: 3, name: response");
}

TEST_F(ResponseCommands, ArgumentsAreReadByTheirKeys) {
    auto r = call("cmd_save_response", R"({"sessionId":"s","response":"PASS","notes":null})");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.body, "invalid args `stableKey` for command `cmd_save_response`: command cmd_save_response missing "
                      "required key stableKey");
    // Absent optional arguments mean none.
    ok("cmd_save_action_plan", std::string(R"({"sessionId":"s","stableKey":")") + kKey + "\"}");
    EXPECT_EQ(answer_row(), "FAIL|∅|2026-07-01T08:15:30+00:00|∅|∅|∅|∅");
}

}  // namespace
}  // namespace kestrova::testing
