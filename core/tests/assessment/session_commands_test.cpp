#include <gtest/gtest.h>

#include "assessment/session_store.h"
#include "finding_fixture.h"

namespace kestrova::testing {
namespace {

constexpr const char* kT0 = "2026-07-01T08:15:30+00:00";
constexpr const char* kT1 = "2026-07-01T09:15:30+00:00";

class SessionCommands : public FindingFixture {
protected:
    void add_library(const std::string& id, const std::string& framework, const std::string& created_at) {
        auto stmt = db::Stmt::prepare(*conn,
                                      "INSERT INTO libraries (id, lib_type, name, created_at, framework_id)"
                                      " VALUES (?1, 'OFFICIAL', 'Thư viện', ?2, ?3)");
        ASSERT_TRUE(stmt.ok());
        stmt->bind(1, id).bind(2, created_at).bind(3, framework);
        ASSERT_TRUE(stmt->run().ok());
    }
    void set(const std::string& sql) { ASSERT_TRUE(conn->exec_script(sql.c_str()).ok()) << sql; }
    std::string count(const std::string& table) { return one(*conn, "SELECT COUNT(*) FROM " + table); }
};

TEST_F(SessionCommands, CreateRepliesLineageDefaultsThatTheStoredRowLeavesNull) {
    add_library("lib-old", "VN_LAW", "2026-01-01T00:00:00+00:00");
    add_library("lib-new", "VN_LAW", "2026-02-01T00:00:00+00:00");
    EXPECT_EQ(ok("cmd_create_session", R"({"name":"Đợt 1","periodLabel":"2026-07"})"),
              std::string(R"({"id":"id-1","name":"Đợt 1","period_label":"2026-07",)") + R"("created_at":")" + kT0 +
                  R"(","updated_at":")" + kT0 +
                  R"(","status":"IN_PROGRESS","closed_at":null,"library_id":"lib-old","framework_id":"VN_LAW",)"
                  R"("context_snapshot_json":null,"catalog_snapshot_json":null,"resources_snapshot_json":null,)"
                  R"("program_id":null,"campaign_id":null,"assessment_kind":"baseline","assessment_sequence":1,)"
                  R"("source_session_id":null,"lifecycle_status":"IN_PROGRESS","follow_up_filter_json":null,)"
                  R"("carry_forward_json":null})");
    EXPECT_EQ(ok("cmd_get_session", R"({"id":"id-1"})"),
              std::string(R"({"id":"id-1","name":"Đợt 1","period_label":"2026-07",)") + R"("created_at":")" + kT0 +
                  R"(","updated_at":")" + kT0 +
                  R"(","status":"IN_PROGRESS","closed_at":null,"library_id":"lib-old","framework_id":"VN_LAW",)"
                  R"("context_snapshot_json":null,"catalog_snapshot_json":null,"resources_snapshot_json":null,)"
                  R"("program_id":null,"campaign_id":null,"assessment_kind":null,"assessment_sequence":null,)"
                  R"("source_session_id":null,"lifecycle_status":null,"follow_up_filter_json":null,)"
                  R"("carry_forward_json":null})");
}

TEST_F(SessionCommands, CreateStoresTheSnapshotsAsReceivedAndTakesTheLibraryByTheRules) {
    struct Case {
        const char* setup;
        const char* payload;
        const char* library;
    };
    const Case cases[] = {
        // The registered setting wins over the oldest official library.
        {"INSERT INTO settings (key, value) VALUES ('official_library_labor_ethic', 'lib-b')",
         R"({"name":"n","periodLabel":"p","frameworkId":"LABOR_ETHIC","contextSnapshotJson":"{\"a\":1}",)"
         R"("catalogSnapshotJson":"not json","resourcesSnapshotJson":null,"seedDemoFindings":null})",
         "lib-b|LABOR_ETHIC|{\"a\":1}|not json|∅"},
        // No official library of the framework: the active library.
        {"INSERT INTO settings (key, value) VALUES ('active_library_id', 'lib-a')",
         R"({"name":"n","periodLabel":"p","frameworkId":"ZEL_AUDIT"})", "lib-a|ZEL_AUDIT|∅|∅|∅"},
        // Neither: no library.
        {"SELECT 1", R"({"name":"n","periodLabel":"p","frameworkId":"CONSTRUCTION_CONTRACTOR"})",
         "∅|CONSTRUCTION_CONTRACTOR|∅|∅|∅"},
    };
    add_library("lib-a", "VN_LAW", "2026-01-01T00:00:00+00:00");
    add_library("lib-b", "OTHER", "2026-01-01T00:00:00+00:00");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payload);
        set("DELETE FROM settings WHERE key IN ('official_library_labor_ethic', 'active_library_id')");
        set(c.setup);
        auto reply = json::parse(ok("cmd_create_session", c.payload));
        ASSERT_TRUE(reply.ok());
        const std::string id = reply->find("id")->as_string();
        EXPECT_EQ(one(*conn, "SELECT library_id, framework_id, context_snapshot_json, catalog_snapshot_json,"
                             " resources_snapshot_json FROM sessions WHERE id = '" + id + "'"),
                  c.library);
    }
}

TEST_F(SessionCommands, CreateRefusesAnUnknownOrEmptyFrameworkAndWritesNothing) {
    for (const char* framework : {"FOO", ""}) {
        auto r = call("cmd_create_session",
                      std::string(R"({"name":"n","periodLabel":"p","frameworkId":")") + framework + "\"}");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.body, std::string("Framework không hỗ trợ: ") + framework);
    }
    EXPECT_EQ(count("sessions"), "0");
}

TEST_F(SessionCommands, DemoFindingsSeedTheThreeConstructionItemsOnly) {
    auto site = json::parse(ok("cmd_create_session",
                               R"({"name":"n","periodLabel":"p","frameworkId":"CONSTRUCTION_SITE","seedDemoFindings":true})"));
    ASSERT_TRUE(site.ok());
    // The reply keeps the creation stamp although the saves touched the row later.
    EXPECT_EQ(site->find("updated_at")->as_string(), kT0);
    const std::string id = site->find("id")->as_string();
    const std::string prefix = "VN-CONST-SITE::2026-07-03-construction-v2-sourced::";
    EXPECT_EQ(rows(*conn,
                   "SELECT stable_key, response, notes, action_assignee, action_due_date, action_priority,"
                   " action_notes FROM responses WHERE session_id = ?1 ORDER BY stable_key",
                   id),
              (std::vector<std::string>{
                  prefix + "SITE-EQUIP::138|FAIL|∅|Kỹ thuật cơ giới|2026-07-12|HIGH|Cẩu tháp: nhật ký kiểm tra hàng "
                           "ngày không đầy đủ 3 ngày gần nhất.",
                  prefix + "SITE-FIRE::454|PARTIAL|∅|PCCC công trường|2026-07-18|MEDIUM|Bình chữa cháy tầng hầm hết "
                           "hạn kiểm định.",
                  prefix + "SITE-WORK::048|FAIL|∅|CHT hiện trường|2026-07-08|CRITICAL|Làm việc trên cao: lan can "
                           "tạm chưa lắp đủ tầng 12.",
              }));
    EXPECT_EQ(one(*conn, "SELECT COUNT(*), MIN(status) FROM findings WHERE session_id = '" + id + "'"), "3|OPEN");
    EXPECT_EQ(one(*conn, "SELECT COUNT(*) FROM construction_findings WHERE session_id = '" + id + "'"), "3");
    EXPECT_EQ(one(*conn, "SELECT COUNT(*) FROM construction_actions WHERE session_id = '" + id + "'"), "3");

    auto legal = json::parse(ok("cmd_create_session",
                                R"({"name":"n","periodLabel":"p","frameworkId":"CONSTRUCTION_LEGAL","seedDemoFindings":true})"));
    ASSERT_TRUE(legal.ok());
    EXPECT_EQ(rows(*conn, "SELECT response FROM responses WHERE session_id = ?1 ORDER BY stable_key",
                   legal->find("id")->as_string()),
              (std::vector<std::string>{"FAIL", "PARTIAL", "FAIL"}));

    ok("cmd_create_session", R"({"name":"n","periodLabel":"p","seedDemoFindings":true})");
    EXPECT_EQ(count("responses"), "6");
}

TEST_F(SessionCommands, ListIsNewestFirstAndEmptyAsAnArray) {
    EXPECT_EQ(ok("cmd_list_sessions", "{}"), "[]");
    set("INSERT INTO sessions (id, name, period_label, created_at, updated_at) VALUES"
        " ('a', 'A', 'p', 't', '2026-07-01T10:00:00+00:00'), ('b', 'B', 'p', 't', '2026-07-01T11:00:00+00:00'),"
        " ('c', 'C', 'p', 't', '2026-07-01T09:00:00+00:00')");
    auto list = json::parse(ok("cmd_list_sessions", "{}"));
    ASSERT_TRUE(list.ok());
    std::vector<std::string> ids;
    for (const auto& s : list->as_array()) ids.push_back(s.find("id")->as_string());
    EXPECT_EQ(ids, (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(SessionCommands, OptionalColumnsOfTheWrongTypeReadAsNullWhileRequiredOnesFail) {
    set("INSERT INTO sessions (id, name, period_label, created_at, updated_at, assessment_sequence, program_id)"
        " VALUES ('s', 'S', 'p', 't', 'u', 'zwei', X'07')");
    auto session = json::parse(ok("cmd_get_session", R"({"id":"s"})"));
    ASSERT_TRUE(session.ok());
    EXPECT_TRUE(session->find("assessment_sequence")->is_null());
    EXPECT_TRUE(session->find("program_id")->is_null());

    set("INSERT INTO sessions (id, name, period_label, created_at, updated_at) VALUES ('n', X'05', 'p', 't', 'u')");
    auto r = call("cmd_list_sessions", "{}");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.body, "Invalid column type Blob at index: 1, name: name");
}

TEST_F(SessionCommands, GetOfAnUnknownIdIsNull) { EXPECT_EQ(ok("cmd_get_session", R"({"id":"nope"})"), "null"); }

TEST_F(SessionCommands, ContextUpdateStoresOrClearsTheTextOnOpenSessionsOnly) {
    add_session("s", "VN_LAW");
    hours = 1;
    auto set_context = json::parse(ok("cmd_update_session_context", R"({"sessionId":"s","contextSnapshotJson":"{x"})"));
    ASSERT_TRUE(set_context.ok());
    EXPECT_EQ(set_context->find("context_snapshot_json")->as_string(), "{x");
    EXPECT_EQ(set_context->find("updated_at")->as_string(), kT1);
    ok("cmd_update_session_context", R"({"sessionId":"s","contextSnapshotJson":null})");
    EXPECT_EQ(one(*conn, "SELECT context_snapshot_json FROM sessions WHERE id = 's'"), "∅");

    set("UPDATE sessions SET status = 'CLOSED', context_snapshot_json = 'kept', updated_at = 'u' WHERE id = 's'");
    const std::pair<const char*, const char*> refusals[] = {
        {"s", "Phiên đánh giá đã đóng — chỉ xem, không chỉnh sửa."},
        {"missing", "Không tìm thấy phiên đánh giá."},
    };
    for (const auto& [id, text] : refusals) {
        auto r = call("cmd_update_session_context",
                      std::string(R"({"sessionId":")") + id + R"(","contextSnapshotJson":"new"})");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.body, text);
    }
    EXPECT_EQ(one(*conn, "SELECT context_snapshot_json, updated_at FROM sessions WHERE id = 's'"), "kept|u");
}

TEST_F(SessionCommands, LifecycleClosesOnlyOnTheExactClosingWords) {
    struct Case {
        const char* lifecycle;
        const char* start_status;
        const char* stored;  // status|closed_at|lifecycle_status|updated_at
    };
    const Case cases[] = {
        {"VERIFIED", "IN_PROGRESS", "CLOSED|2026-07-01T09:15:30+00:00|VERIFIED|2026-07-01T09:15:30+00:00"},
        {"COMPLETED", "IN_PROGRESS", "CLOSED|2026-07-01T09:15:30+00:00|COMPLETED|2026-07-01T09:15:30+00:00"},
        {"completed", "IN_PROGRESS", "IN_PROGRESS|∅|completed|2026-07-01T09:15:30+00:00"},
        {"PAUSED", "IN_PROGRESS", "IN_PROGRESS|∅|PAUSED|2026-07-01T09:15:30+00:00"},
        // A closed session keeps its status and first close; only the text moves.
        {"IN_PROGRESS", "CLOSED", "CLOSED|first|IN_PROGRESS|2026-07-01T09:15:30+00:00"},
        {"VERIFIED", "CLOSED", "CLOSED|first|VERIFIED|2026-07-01T09:15:30+00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lifecycle) + " on " + c.start_status);
        set("DELETE FROM sessions");
        add_session("s", "VN_LAW");
        set(std::string("UPDATE sessions SET status = '") + c.start_status + "', closed_at = CASE WHEN '" +
            c.start_status + "' = 'CLOSED' THEN 'first' END");
        hours = 1;
        auto reply = json::parse(
            ok("cmd_update_session_lifecycle", std::string(R"({"sessionId":"s","lifecycleStatus":")") + c.lifecycle + "\"}"));
        ASSERT_TRUE(reply.ok());
        EXPECT_EQ(reply->find("lifecycle_status")->as_string(), c.lifecycle);
        EXPECT_EQ(one(*conn, "SELECT status, closed_at, lifecycle_status, updated_at FROM sessions"), c.stored);
    }
    auto missing = call("cmd_update_session_lifecycle", R"({"sessionId":"nope","lifecycleStatus":"COMPLETED"})");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.body, "Không tìm thấy session.");
}

TEST_F(SessionCommands, CloseKeepsTheFirstCloseAndRefusesAMissingSession) {
    add_session("s", "VN_LAW");
    auto first = assessment::close_session_row(*conn, env.services, "s");
    ASSERT_TRUE(first.ok()) << first.error_text();
    EXPECT_EQ(first->status, "CLOSED");
    EXPECT_EQ(first->closed_at, kT0);
    EXPECT_EQ(first->updated_at, kT0);
    hours = 1;
    auto again = assessment::close_session_row(*conn, env.services, "s");
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->closed_at, kT0);
    EXPECT_EQ(again->updated_at, kT0);
    auto missing = assessment::close_session_row(*conn, env.services, "nope");
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.error_text(), "Không tìm thấy phiên đánh giá.");
}

}  // namespace
}  // namespace kestrova::testing
