/*
 * Covers three reporting commands: per-category pass rates for one session, a trend row for every
 * session, and trend rows for one campaign and framework. The fixture seeds sessions from a Row
 * whose defaults are IN_PROGRESS status and CONSTRUCTION_SITE framework, so brace-initialised rows
 * name only what a test varies. Answers are stored under the id "<session>/<key>". field_of turns
 * one member of each listed item into compact JSON, so strings come back with their quotes.
 */
#include <gtest/gtest.h>

#include "finding_fixture.h"

namespace kestrova::testing {
namespace {

class TrendCommands : public FindingFixture {
protected:
    void set(const std::string& sql) { ASSERT_TRUE(conn->exec_script(sql.c_str()).ok()) << sql; }

    // Fields are in the order session binds them, and optional members left unset are stored as
    // NULL.
    struct Row {
        std::string id;
        std::string updated_at;
        std::string status = "IN_PROGRESS";
        std::optional<std::string> campaign;
        std::optional<std::string> framework = "CONSTRUCTION_SITE";
        std::optional<std::string> kind;
        std::optional<int64_t> sequence;
        std::optional<std::string> lifecycle;
    };
    // closed_at is set to updated_at only for CLOSED rows. The CASE has no ELSE, so every other
    // status stores NULL.
    void session(const Row& r) {
        auto stmt = db::Stmt::prepare(*conn,
                                      "INSERT INTO sessions (id, name, period_label, created_at, updated_at, status,"
                                      " closed_at, campaign_id, framework_id, assessment_kind, assessment_sequence,"
                                      " lifecycle_status) VALUES (?1, 'Phiên ' || ?1, 'Q3', 'c', ?2, ?3,"
                                      " CASE ?3 WHEN 'CLOSED' THEN ?2 END, ?4, ?5, ?6, ?7, ?8)");
        ASSERT_TRUE(stmt.ok());
        stmt->bind(1, r.id).bind(2, r.updated_at).bind(3, r.status).bind(4, r.campaign).bind(5, r.framework);
        stmt->bind(6, r.kind).bind(7, r.sequence).bind(8, r.lifecycle);
        ASSERT_TRUE(stmt->run().ok());
    }
    void answer(const std::string& session, const std::string& key, const std::optional<std::string>& response) {
        auto stmt = db::Stmt::prepare(*conn, "INSERT INTO responses (id, session_id, stable_key, response, updated_at)"
                                             " VALUES (?1, ?2, ?3, ?4, 'u')");
        ASSERT_TRUE(stmt.ok());
        stmt->bind(1, session + "/" + key).bind(2, session).bind(3, key).bind(4, response);
        ASSERT_TRUE(stmt->run().ok());
    }
    // Dereferences find(key) directly, so every listed item must carry the key.
    std::vector<std::string> field_of(const std::string& reply, const char* key) {
        auto list = json::parse(reply);
        EXPECT_TRUE(list.ok()) << reply;
        std::vector<std::string> out;
        if (list.ok())
            for (const auto& item : list->as_array()) out.push_back(json::to_compact(*item.find(key)));
        return out;
    }
};

// Applicable answers are PASS, FAIL and PARTIAL, and yes_count counts only PASS. compliance_pct is
// yes over applicable times 100, or 0.0 when nothing applies. N_A, lower-case values, NULL and
// keys with no answer add to neither count.
TEST_F(TrendCommands, CategoryStatsCountPassesAmongApplicableAnswers) {
    answer("s", "a", "PASS");
    answer("s", "b", "PASS");
    answer("s", "c", "FAIL");
    answer("s", "d", "N_A");
    answer("s", "e", "PARTIAL");
    answer("s", "low", "pass");
    answer("s", "null", std::nullopt);
    // The same key pattern in another session, there to check that counts stay within the named
    // session.
    answer("other", "f", "PASS");
    struct Case {
        const char* name;
        const char* session;
        const char* categories;
        const char* reply;
    };
    // With keys a, b, c, d and missing, category A gets 2 passes among 3 applicable, 66.66.... A
    // repeated key counts each time, so A gets 2 of 2, while B, given in the [code, keys] array
    // form, gets 1 of 2. A list whose categories all lack keys yields [], yet an empty category
    // beside a filled one is kept with zeros.
    const Case cases[] = {
        {"no categories", "s", "[]", "[]"},
        {"only empty categories", "s", R"([{"code":"A","keys":[]},{"code":"B","keys":[]}])", "[]"},
        {"two PASS, one FAIL, one N_A, one unanswered", "s",
         R"([{"code":"A","nameVi":"Nhóm A","keys":["a","b","c","d","missing"]}])",
         R"([{"code":"A","yes_count":2,"applicable_count":3,"compliance_pct":66.66666666666666}])"},
        {"a category without keys beside one with keys", "s",
         R"([{"code":"A","keys":["e"]},{"code":"B","keys":[]}])",
         R"([{"code":"A","yes_count":0,"applicable_count":1,"compliance_pct":0.0},)"
         R"({"code":"B","yes_count":0,"applicable_count":0,"compliance_pct":0.0}])"},
        {"a key listed twice and a key in two categories count each time", "s",
         R"([{"code":"A","keys":["a","a"]},["B",["a","c"]]])",
         R"([{"code":"A","yes_count":2,"applicable_count":2,"compliance_pct":100.0},)"
         R"({"code":"B","yes_count":1,"applicable_count":2,"compliance_pct":50.0}])"},
        {"lower case, N_A and null add nothing", "s", R"([{"code":"A","keys":["low","d","null"]}])",
         R"([{"code":"A","yes_count":0,"applicable_count":0,"compliance_pct":0.0}])"},
        {"another session's answers are not counted", "s", R"([{"code":"A","keys":["f"]}])",
         R"([{"code":"A","yes_count":0,"applicable_count":0,"compliance_pct":0.0}])"},
        {"an unknown session answers zeros", "nobody", R"([{"code":"A","keys":["a"]}])",
         R"([{"code":"A","yes_count":0,"applicable_count":0,"compliance_pct":0.0}])"},
    };
    // Each case builds the arguments from the session id and the categories' raw JSON.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ok("cmd_category_stats",
                     std::string(R"({"sessionId":")") + c.session + R"(","categories":)" + c.categories + "}"),
                  c.reply);
    }
}

// 40000 keys in one category still give one row. Only the last key is answered, so 1 of 1 shows
// the far end of the list was read.
TEST_F(TrendCommands, CategoryStatsTakeAnyNumberOfKeys) {
    std::string keys;
    for (int i = 0; i < 40000; ++i) keys += (i ? ",\"k" : "\"k") + std::to_string(i) + "\"";
    answer("s", "k39999", "PASS");
    EXPECT_EQ(ok("cmd_category_stats", R"({"sessionId":"s","categories":[{"code":"ALL","keys":[)" + keys + "]}]}"),
              R"([{"code":"ALL","yes_count":1,"applicable_count":1,"compliance_pct":100.0}])");
}

TEST_F(TrendCommands, CategoryStatsRefuseMalformedCategories) {
    // A map in place of the list, and a category without keys or without code, are refused with
    // the argument's error text.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"code":"A","keys":[]})",
         "invalid args `categories` for command `cmd_category_stats`: invalid type: map, expected a sequence"},
        {R"([{"code":"A"}])", "invalid args `categories` for command `cmd_category_stats`: missing field `keys`"},
        {R"([{"keys":[]}])", "invalid args `categories` for command `cmd_category_stats`: missing field `code`"},
    };
    for (const auto& [categories, text] : cases) {
        auto r = call("cmd_category_stats", std::string(R"({"sessionId":"s","categories":)") + categories + "}");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.body, text);
    }
}

// Every session is listed whatever its status or framework, ordered by updated_at as text
// ascending. So the stamp without an offset sorts just before the equal stamp that ends in +00:00.
TEST_F(TrendCommands, SessionTrendsListEverySessionOldestFirst) {
    // With no sessions the reply is an empty list.
    EXPECT_EQ(ok("cmd_list_session_trends", R"({"catalogTotal":100})"), "[]");
    session({"ten", "2026-07-01T10:00:00+00:00"});
    session({"nine", "2026-07-01T09:00:00+00:00", "CLOSED", std::nullopt, "VN_LAW"});
    session({"eleven", "2026-07-01T11:00:00+00:00", "IN_PROGRESS", std::nullopt, std::nullopt});
    // A stamp that is a prefix of another sorts first.
    session({"prefix", "2026-07-01T10:00:00"});
    // Session ten gets PASS, FAIL, PARTIAL, N_A, a second PASS and a YES: 2 passes among 4
    // applicable, 50.0. YES and N_A count nowhere.
    for (const char* r : {"PASS", "FAIL", "PARTIAL", "N_A"}) answer("ten", std::string("k") + r + "1", r);
    answer("ten", "kPASS2", "PASS");
    answer("ten", "kYES", "YES");
    // The reply does not depend on catalogTotal: 100, 0 and -3 all give the same text.
    for (const char* total : {"100", "0", "-3"}) {
        SCOPED_TRACE(total);
        EXPECT_EQ(ok("cmd_list_session_trends", std::string(R"({"catalogTotal":)") + total + "}"),
                  R"([{"session_id":"nine","name":"Phiên nine","period_label":"Q3","status":"CLOSED",)"
                  R"("closed_at":"2026-07-01T09:00:00+00:00","updated_at":"2026-07-01T09:00:00+00:00",)"
                  R"("compliance_pct":0.0,"pass_count":0,"applicable_count":0},)"
                  R"({"session_id":"prefix","name":"Phiên prefix","period_label":"Q3","status":"IN_PROGRESS",)"
                  R"("closed_at":null,"updated_at":"2026-07-01T10:00:00","compliance_pct":0.0,"pass_count":0,)"
                  R"("applicable_count":0},)"
                  R"({"session_id":"ten","name":"Phiên ten","period_label":"Q3","status":"IN_PROGRESS",)"
                  R"("closed_at":null,"updated_at":"2026-07-01T10:00:00+00:00","compliance_pct":50.0,)"
                  R"("pass_count":2,"applicable_count":4},)"
                  R"({"session_id":"eleven","name":"Phiên eleven","period_label":"Q3","status":"IN_PROGRESS",)"
                  R"("closed_at":null,"updated_at":"2026-07-01T11:00:00+00:00","compliance_pct":0.0,)"
                  R"("pass_count":0,"applicable_count":0}])");
    }
}

// Only sessions of campaign camp with framework CONSTRUCTION_SITE are listed. The other-framework,
// other-campaign and NULL-framework rows drop out.
TEST_F(TrendCommands, CampaignTrendsFollowTheAssessmentOrder) {
    session({"second", "2026-07-01T01:00:00+00:00", "IN_PROGRESS", "camp", "CONSTRUCTION_SITE", "follow_up", 2,
             "COMPLETED"});
    // This row has no kind, sequence or lifecycle. It is listed first although its stamp is the
    // latest, then reported as baseline with sequence 1 and lifecycle IN_PROGRESS.
    session({"unnumbered", "2026-07-01T05:00:00+00:00", "IN_PROGRESS", "camp"});
    // Equal sequences follow updated_at, so first-early (03:00) comes before first-late (04:00).
    session({"first-late", "2026-07-01T04:00:00+00:00", "CLOSED", "camp", "CONSTRUCTION_SITE", "baseline", 1});
    session({"first-early", "2026-07-01T03:00:00+00:00", "IN_PROGRESS", "camp", "CONSTRUCTION_SITE", "baseline", 1});
    session({"other-framework", "2026-07-01T00:00:00+00:00", "IN_PROGRESS", "camp", "CONSTRUCTION_LEGAL"});
    session({"other-campaign", "2026-07-01T00:00:00+00:00", "IN_PROGRESS", "camp-2"});
    session({"no-framework", "2026-07-01T00:00:00+00:00", "IN_PROGRESS", "camp", std::nullopt});
    // These four answers give yes_count 1 and fail_count 2 (FAIL and PARTIAL), with N_A left out,
    // so 1 of 3 gives 33.33....
    answer("second", "a", "PASS");
    answer("second", "b", "PARTIAL");
    answer("second", "c", "FAIL");
    answer("second", "d", "N_A");

    const std::string args = R"({"campaignId":"camp","frameworkId":"CONSTRUCTION_SITE","catalogTotal":)";
    const std::string reply = ok("cmd_list_campaign_assessment_trends", args + "10}");
    EXPECT_EQ(field_of(reply, "session_id"),
              (std::vector<std::string>{R"("unnumbered")", R"("first-early")", R"("first-late")", R"("second")"}));
    EXPECT_EQ(json::parse(reply)->as_array().front().find("assessment_kind")->as_string(), "baseline");
    EXPECT_EQ(field_of(reply, "assessment_sequence"), (std::vector<std::string>{"1", "1", "1", "2"}));
    EXPECT_EQ(field_of(reply, "lifecycle_status"),
              (std::vector<std::string>{R"("IN_PROGRESS")", R"("IN_PROGRESS")", R"("IN_PROGRESS")", R"("COMPLETED")"}));
    // Comparing the compact forms of both parsed values checks every member of the last item,
    // including status IN_PROGRESS beside lifecycle COMPLETED.
    EXPECT_EQ(json::to_compact(json::parse(reply)->as_array().back()),
              json::to_compact(*json::parse(
                  R"({"session_id":"second","name":"Phiên second","assessment_kind":"follow_up","assessment_sequence":2,)"
                  R"("lifecycle_status":"COMPLETED","status":"IN_PROGRESS","compliance_pct":33.33333333333333,)"
                  R"("yes_count":1,"fail_count":2,"updated_at":"2026-07-01T01:00:00+00:00"})")));
    // The catalog total changes nothing; unknown ids are no error.
    EXPECT_EQ(ok("cmd_list_campaign_assessment_trends", args + "1}"), reply);
    EXPECT_EQ(ok("cmd_list_campaign_assessment_trends",
                 R"({"campaignId":"nobody","frameworkId":"CONSTRUCTION_SITE","catalogTotal":10})"),
              "[]");
}

}  // namespace
}  // namespace kestrova::testing
