#pragma once
// The failing answers of a construction session as the findings and corrective
// actions of a package ("findings.json", "actions.json"), derived at export time
// from the answers alone.
#include <string>
#include <string_view>
#include <vector>

#include "assessment/response_row.h"
#include "base/services.h"
#include "json/value.h"

namespace kestrova::package {

inline constexpr const char* kFindingsFormat = "construction-findings-v1";
inline constexpr const char* kActionsFormat = "construction-actions-v1";

// "OVERDUE" for a non-empty due date before the UTC date of `now`, else "PLANNED"
// when assignee, due date or notes holds more than white space, else "OPEN".
std::string_view derive_action_status(const assessment::ResponseRow& answer, Instant now);

// One item per failing answer, in list order.
json::Array construction_finding_items(const std::vector<assessment::ResponseRow>& answers, Instant now);
// One item per failing answer with an action plan, in list order.
json::Array construction_action_items(const std::vector<assessment::ResponseRow>& answers, Instant now);

// The whole documents, each on one reading of the clock.
json::Value build_construction_findings_export(const std::vector<assessment::ResponseRow>& answers,
                                               const Services& services);
json::Value build_construction_actions_export(const std::vector<assessment::ResponseRow>& answers,
                                              const Services& services);

}  // namespace kestrova::package
