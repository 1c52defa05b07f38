#pragma once
// The construction register: one finding per failing answer of a construction
// session (one per campaign and requirement inside a campaign) and at most one
// action per finding, built from the answer's action plan.
#include <optional>
#include <string>
#include <string_view>

#include "assessment/response_row.h"
#include "database/sqlite.h"
#include "base/services.h"

namespace kestrova::assessment {

inline constexpr const char* kConstructionLegal = "CONSTRUCTION_LEGAL";
inline constexpr const char* kConstructionSite = "CONSTRUCTION_SITE";
// The answer values that open a finding; any other value settles it.
inline constexpr std::string_view kFailingValues[] = {"FAIL", "PARTIAL", "NO"};

// "OVERDUE" when the due date is non-empty and sorts byte-wise before the UTC
// date of `now` ("%Y-%m-%d"); else "PLANNED" when one of the three holds more
// than white space; else "OPEN". The priority is not looked at.
std::string_view derive_construction_item_status(const std::optional<std::string>& assignee,
                                                 const std::optional<std::string>& due_date,
                                                 const std::optional<std::string>& notes, Instant now);

Result<std::optional<std::string>> construction_action_id_for_finding(const db::Db& conn,
                                                                      const std::string& finding_id);

// Opens, updates, closes or deletes the finding of the answer's requirement and
// creates, updates or deletes its action. Sessions of other frameworks are left
// alone; a missing session is "Không tìm thấy phiên.". The answer's own
// session_id is not consulted.
Status sync_construction_finding(const db::Db& conn, const Services& services, const std::string& session_id,
                                 const ResponseRow& answer);

}  // namespace kestrova::assessment
