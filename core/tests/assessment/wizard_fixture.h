#pragma once
// The finding fixture with the wizards' commands at hand: runs given as JSON
// text, members of the replies as text, and answers seeded by SQL.
#include <gtest/gtest.h>

#include <string>

#include "assessment/finding_fixture.h"
#include "json/writer.h"

namespace kestrova::testing {

class WizardFixture : public FindingFixture {
protected:
    // The reply of a run that must succeed; `input` is the record as JSON text.
    json::Value run(std::string_view command, const std::string& input) {
        auto parsed = json::parse(ok(command, R"({"input":)" + input + "}"));
        EXPECT_TRUE(parsed.ok());
        return parsed.ok() ? *parsed : json::Value();
    }
    json::Value wizard(const std::string& input) { return run("cmd_run_assessment_wizard", input); }

    // The error text of a run that must fail.
    std::string refusal(std::string_view command, const std::string& input) {
        auto reply = call(command, R"({"input":)" + input + "}");
        EXPECT_FALSE(reply.ok) << reply.body;
        return reply.body;
    }

    // A member reached through nested objects: strings as they are, other values as JSON.
    static std::string at(const json::Value& value, std::initializer_list<const char*> path) {
        const json::Value* v = &value;
        for (const char* key : path) {
            v = v->find(key);
            if (!v) return "<absent>";
        }
        return v->is_string() ? v->as_string() : json::to_compact(*v);
    }

    // "programs|campaigns|sessions|responses|evidence" row counts.
    std::string counts() const {
        return one(*conn,
                   "SELECT (SELECT COUNT(*) FROM programs) || '|' || (SELECT COUNT(*) FROM campaigns) || '|' ||"
                   " (SELECT COUNT(*) FROM sessions) || '|' || (SELECT COUNT(*) FROM responses) || '|' ||"
                   " (SELECT COUNT(*) FROM evidence)");
    }

    struct Answer {
        std::string key;
        std::optional<std::string> response;
        std::optional<std::string> notes;
        std::optional<std::string> assignee;
        std::optional<std::string> due_date;
        std::optional<std::string> priority;
        std::optional<std::string> action_notes;
    };

    // Stores the answer under the id "<session>/<key>".
    void add_answer(const std::string& session, const Answer& a) {
        auto stmt = db::Stmt::prepare(*conn,
                                      "INSERT INTO responses (id, session_id, stable_key, response, notes, updated_at,"
                                      " action_assignee, action_due_date, action_priority, action_notes)"
                                      " VALUES (?1, ?2, ?3, ?4, ?5, 't', ?6, ?7, ?8, ?9)");
        ASSERT_TRUE(stmt.ok());
        stmt->bind(1, session + "/" + a.key)
            .bind(2, session)
            .bind(3, a.key)
            .bind(4, a.response)
            .bind(5, a.notes)
            .bind(6, a.assignee)
            .bind(7, a.due_date)
            .bind(8, a.priority)
            .bind(9, a.action_notes);
        ASSERT_TRUE(stmt->run().ok());
    }

    // A session's answers by key: "key|response|notes|assignee|due|priority|action notes".
    std::vector<std::string> answers_of(const std::string& session) const {
        return rows(*conn,
                    "SELECT stable_key, response, notes, action_assignee, action_due_date, action_priority,"
                    " action_notes FROM responses WHERE session_id = ?1 ORDER BY stable_key",
                    session);
    }

    // A program and campaign stored directly, the campaign with an objective and a stage.
    void add_program_campaign(const std::string& program, const std::string& campaign,
                              const std::string& campaign_status = "OPEN") {
        exec("INSERT INTO programs (id, name, code, framework_scope, owner, main_contractor, site_label, status,"
             " metadata_json, created_at, updated_at, current_stage, progress_pct, total_assessments) VALUES ('" +
             program + "', 'Dự án A', 'DA-A', 'CONSTRUCTION_LEGAL+SITE', 'Chủ đầu tư', 'Nhà thầu', 'Lô 4', 'CLOSED',"
             " '{\"k\":1}', 't0', 't0', 'Móng', 40.0, 2);"
             "INSERT INTO campaigns (id, program_id, name, period_label, framework_id, status, created_at, updated_at,"
             " objective, construction_stage) VALUES ('" + campaign + "', '" + program + "', 'Đợt 1', 'Q1',"
             " 'CONSTRUCTION_SITE', '" + campaign_status + "', 't0', 't0', 'OWNER_AUDIT', 'PILE')");
    }

    void add_numbered_session(const std::string& id, const std::string& framework, const std::string& campaign,
                              std::optional<int64_t> sequence, const std::string& updated_at) {
        add_session(id, framework, campaign);
        auto stmt = db::Stmt::prepare(*conn, "UPDATE sessions SET assessment_sequence = ?1, updated_at = ?2 WHERE id = ?3");
        ASSERT_TRUE(stmt.ok());
        stmt->bind(1, sequence).bind(2, updated_at).bind(3, id);
        ASSERT_TRUE(stmt->run().ok());
    }

    void exec(const std::string& sql) { ASSERT_TRUE(conn->exec_script(sql.c_str()).ok()) << sql; }
};

}  // namespace kestrova::testing
