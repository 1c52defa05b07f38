#pragma once
// Listings of the construction register by session and by campaign.
#include <string>
#include <vector>

#include "assessment/finding_records.h"
#include "database/sqlite.h"

namespace kestrova::assessment {

// Findings by `stable_key`, open and closed alike.
Result<std::vector<ConstructionFinding>> list_construction_findings(const db::Db& conn, const std::string& session_id);
Result<std::vector<ConstructionFinding>> list_construction_findings_by_campaign(const db::Db& conn,
                                                                               const std::string& campaign_id);

// Actions by `due_date`, those without one first. By session: the action's own
// session; by campaign: its finding's campaign. Statuses as stored at the last sync.
Result<std::vector<ConstructionAction>> list_construction_actions(const db::Db& conn, const std::string& session_id);
Result<std::vector<ConstructionAction>> list_construction_actions_by_campaign(const db::Db& conn,
                                                                             const std::string& campaign_id);

}  // namespace kestrova::assessment
