#pragma once
// The plain register of every session: its findings (written by answer saves)
// and their corrective actions.
#include <optional>
#include <string>
#include <vector>

#include "assessment/finding_records.h"
#include "base/services.h"
#include "database/sqlite.h"

namespace kestrova::assessment {

// The session's findings, open and closed, newest first by `created_at`.
Result<std::vector<Finding>> list_findings(const db::Db& conn, const std::string& session_id);

// The actions of the session's findings (by the finding's session, not the
// action's own), newest first; an action of no known finding is never listed.
Result<std::vector<Action>> list_actions(const db::Db& conn, const std::string& session_id);

struct ActionInput {
    std::string finding_id;
    std::string session_id;
    std::optional<std::string> assignee;
    std::optional<std::string> due_date;
    std::optional<std::string> priority;
    std::optional<std::string> notes;
};

// Replaces the four plan fields of the finding's action, or inserts an OPEN one;
// nothing about the session or finding is checked. Answers the stored row.
Result<Action> upsert_action(const db::Db& conn, const Services& services, const ActionInput& input);

}  // namespace kestrova::assessment
