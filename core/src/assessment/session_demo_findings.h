#pragma once
// The three sample failing answers, with their action plans, that a new
// construction session can be started with.
#include <string>

#include "base/result.h"
#include "base/services.h"
#include "database/sqlite.h"

namespace kestrova::assessment {

// Saves the framework's sample answers and plans in order; frameworks other
// than CONSTRUCTION_LEGAL and CONSTRUCTION_SITE get none. The first failure stops it.
Status seed_demo_findings(const db::Db& conn, const Services& services, const std::string& session_id,
                          const std::string& framework_id);

}  // namespace kestrova::assessment
