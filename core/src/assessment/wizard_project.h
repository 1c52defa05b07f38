#pragma once
// The project campaign wizard: a construction project's program, one campaign
// and its first LEGAL and SITE sessions, in one step.
#include "assessment/wizard_records.h"
#include "base/result.h"
#include "base/services.h"
#include "database/sqlite.h"

namespace kestrova::assessment {

// All or nothing. Nothing is carried and no program or campaign is reused.
Result<ProjectCampaignWizardResult> run_project_campaign_wizard(const db::Db& conn, const Services& services,
                                                                const ProjectCampaignWizardInput& input);

}  // namespace kestrova::assessment
