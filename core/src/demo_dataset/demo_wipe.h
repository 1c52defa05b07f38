#pragma once
// Clearing the assessment data before a demo is installed again.
#include <string_view>

#include "base/result.h"
#include "base/services.h"
#include "database/sqlite.h"
#include "demo_dataset/demo_install.h"

namespace kestrova::demo_dataset {

// Refuses an unknown name before anything is deleted. Otherwise deletes the evidence,
// construction, answer, session, campaign, program and company rows and marks the
// demo off, in one transaction; then empties the evidence and session report folders
// and installs the profile. The empty profile's names end in its refusal, with the
// data cleared.
Result<DemoInstallResult> wipe_demo_data(const db::Db& conn, const Services& services, std::string_view profile);

}  // namespace kestrova::demo_dataset
