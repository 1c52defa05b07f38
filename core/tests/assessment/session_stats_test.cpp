/*
 * Checks cmd_session_stats, which counts one session's stored answers against a catalog total
 * passed in by the caller. The fixture inserts answers through a bound statement, numbering keys
 * k1, k2, ... per session. Each case uses a fresh session id, so earlier rows never reach a later
 * reply.
 */
#include <gtest/gtest.h>

#include "finding_fixture.h"

namespace kestrova::testing {
namespace {

class SessionStatsCommand : public FindingFixture {
protected:
    // The row id is the session followed by the key, so the same n in two sessions still gives
    // distinct ids.
    void answer(const std::string& session, int n, const std::optional<std::string>& response) {
        auto stmt = db::Stmt::prepare(*conn, "INSERT INTO responses (id, session_id, stable_key, response, updated_at)"
                                             " VALUES (?1, ?2, ?3, ?4, 'u')");
        ASSERT_TRUE(stmt.ok());
        const std::string key = "k" + std::to_string(n);
        stmt->bind(1, session + key).bind(2, session).bind(3, key).bind(4, response);
        ASSERT_TRUE(stmt->run().ok());
    }
    void answers(const std::string& session, const std::vector<std::optional<std::string>>& responses) {
        int n = 0;
        for (const auto& r : responses) answer(session, ++n, r);
    }
    // catalogTotal is spliced in unquoted, so callers can pass any JSON text, including strings
    // and fractions.
    std::string stats(const std::string& session, const std::string& total) {
        return ok("cmd_session_stats", R"({"sessionId":")" + session + R"(","catalogTotal":)" + total + "}");
    }
};

TEST_F(SessionStatsCommand, CountsExactValuesAgainstTheCatalogTotal) {
    struct Case {
        std::vector<std::optional<std::string>> responses;
        const char* total;
        const char* reply;
    };
    // pass_count counts PASS, fail_count counts FAIL and PARTIAL, and na_count counts N_A.
    // unanswered is the total minus those three, clamped at zero. compliance_pct is passes over
    // passes plus fails times 100, or 0.0 when there are neither. yes_count and no_count repeat
    // pass_count and fail_count. In the second case, 10 − 7 leaves 3 unanswered and 3 of 5 gives
    // 60.0. A total of zero or below is echoed as given with unanswered 0, even at the smallest
    // 64-bit value.
    const Case cases[] = {
        {{}, "50",
         R"({"total":50,"pass_count":0,"fail_count":0,"na_count":0,"unanswered":50,"compliance_pct":0.0,"yes_count":0,"no_count":0})"},
        {{"PASS", "PASS", "PASS", "FAIL", "PARTIAL", "N_A", "N_A"}, "10",
         R"({"total":10,"pass_count":3,"fail_count":2,"na_count":2,"unanswered":3,"compliance_pct":60.0,"yes_count":3,"no_count":2})"},
        {{"PASS", "PASS", "FAIL"}, "3",
         R"({"total":3,"pass_count":2,"fail_count":1,"na_count":0,"unanswered":0,"compliance_pct":66.66666666666666,"yes_count":2,"no_count":1})"},
        {{"PASS", "PASS"}, "2",
         R"({"total":2,"pass_count":2,"fail_count":0,"na_count":0,"unanswered":0,"compliance_pct":100.0,"yes_count":2,"no_count":0})"},
        {{"PASS", "FAIL", "N_A", "PARTIAL"}, "0",
         R"({"total":0,"pass_count":1,"fail_count":2,"na_count":1,"unanswered":0,"compliance_pct":33.33333333333333,"yes_count":1,"no_count":2})"},
        {{"PASS"}, "-5",
         R"({"total":-5,"pass_count":1,"fail_count":0,"na_count":0,"unanswered":0,"compliance_pct":100.0,"yes_count":1,"no_count":0})"},
        {{}, "-9223372036854775808",
         R"({"total":-9223372036854775808,"pass_count":0,"fail_count":0,"na_count":0,"unanswered":0,"compliance_pct":0.0,"yes_count":0,"no_count":0})"},
        // Lower case, legacy values, empty and null count nowhere.
        {{"pass", "YES", "NO", "NA", "", std::nullopt}, "8",
         R"({"total":8,"pass_count":0,"fail_count":0,"na_count":0,"unanswered":8,"compliance_pct":0.0,"yes_count":0,"no_count":0})"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string session = "s" + std::to_string(++n);
        SCOPED_TRACE(session);
        answers(session, c.responses);
        EXPECT_EQ(stats(session, c.total), c.reply);
    }
}

// Answers of other sessions are not counted, and an unknown session gives zeros with the whole
// total unanswered.
TEST_F(SessionStatsCommand, CountsOnlyTheNamedSession) {
    answers("a", {"PASS", "FAIL"});
    answers("b", {"PASS"});
    EXPECT_EQ(stats("b", "1"),
              R"({"total":1,"pass_count":1,"fail_count":0,"na_count":0,"unanswered":0,"compliance_pct":100.0,"yes_count":1,"no_count":0})");
    EXPECT_EQ(stats("unknown", "4"),
              R"({"total":4,"pass_count":0,"fail_count":0,"na_count":0,"unanswered":4,"compliance_pct":0.0,"yes_count":0,"no_count":0})");
}

TEST_F(SessionStatsCommand, TheCatalogTotalMustBeAnInteger) {
    // Both a quoted number and a fraction are refused with the argument's own error text rather
    // than converted.
    const std::pair<const char*, const char*> cases[] = {
        {R"("100")", "invalid args `catalogTotal` for command `cmd_session_stats`: invalid type: string \"100\", expected i64"},
        {"100.5", "invalid args `catalogTotal` for command `cmd_session_stats`: invalid type: floating point `100.5`, expected i64"},
    };
    for (const auto& [total, text] : cases) {
        auto r = call("cmd_session_stats", std::string(R"({"sessionId":"s","catalogTotal":)") + total + "}");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.body, text);
    }
}

}  // namespace
}  // namespace kestrova::testing
