#include "assessment/construction_register.h"

#include "assessment/finding_rows.h"

namespace kestrova::assessment {

Result<std::vector<ConstructionFinding>> list_construction_findings(const db::Db& conn, const std::string& session_id) {
    return select_records<ConstructionFinding>(
        conn, "FROM construction_findings WHERE session_id = ?1 ORDER BY stable_key", session_id);
}

Result<std::vector<ConstructionFinding>> list_construction_findings_by_campaign(const db::Db& conn,
                                                                               const std::string& campaign_id) {
    return select_records<ConstructionFinding>(
        conn, "FROM construction_findings WHERE campaign_id = ?1 ORDER BY stable_key", campaign_id);
}

Result<std::vector<ConstructionAction>> list_construction_actions(const db::Db& conn, const std::string& session_id) {
    return select_records<ConstructionAction>(
        conn, "FROM construction_actions WHERE session_id = ?1 ORDER BY due_date", session_id);
}

Result<std::vector<ConstructionAction>> list_construction_actions_by_campaign(const db::Db& conn,
                                                                             const std::string& campaign_id) {
    return select_records<ConstructionAction>(conn,
                                              "FROM construction_actions WHERE finding_id IN"
                                              " (SELECT id FROM construction_findings WHERE campaign_id = ?1)"
                                              " ORDER BY due_date",
                                              campaign_id);
}

}  // namespace kestrova::assessment
