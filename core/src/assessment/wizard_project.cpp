#include "assessment/wizard_project.h"

#include "assessment/construction_sync.h"
#include "assessment/session_store.h"

namespace kestrova::assessment {
namespace {

struct ProjectSession {
    const std::optional<std::string>& name;
    const char* default_suffix;
    const char* framework_id;
    const std::optional<std::string>& context_snapshot_json;
    const std::optional<std::string>& catalog_snapshot_json;
    const std::optional<std::string>& resources_snapshot_json;
};

// A first session of the campaign: baseline, sequence 1, following nothing.
Result<std::string> start_session(const db::Db& conn, const Services& services, const ProjectCampaignWizardInput& input,
                                  const Program& program, const Campaign& campaign, const ProjectSession& spec) {
    NewSession new_session{spec.name.value_or(input.project_name + spec.default_suffix),
                           input.period_label,
                           spec.framework_id,
                           spec.context_snapshot_json,
                           spec.catalog_snapshot_json,
                           spec.resources_snapshot_json,
                           input.seed_demo_findings == true};
    KV_ASSIGN(auto session, insert_session(conn, services, new_session));
    SessionLineage lineage;
    lineage.session_id = session.id;
    lineage.program_id = program.id;
    lineage.campaign_id = campaign.id;
    lineage.assessment_kind = "baseline";
    lineage.assessment_sequence = 1;
    KV_TRY(attach_session_to_campaign(conn, lineage));
    return session.id;
}

Result<Session> read_back(const db::Db& conn, const std::string& id, const char* failure) {
    KV_ASSIGN(auto session, get_session(conn, id));
    if (!session) return error(failure);
    return std::move(*session);
}

}  // namespace

Result<ProjectCampaignWizardResult> run_project_campaign_wizard(const db::Db& conn, const Services& services,
                                                                const ProjectCampaignWizardInput& input) {
    KV_ASSIGN(auto tx, db::Tx::begin(conn));
    NewProgram new_program;
    new_program.name = input.program_name.value_or(input.campaign_name.value_or(kDefaultProgramName));
    new_program.code = input.program_code;
    new_program.framework_scope = "CONSTRUCTION_LEGAL+SITE";
    KV_ASSIGN(auto program, insert_program(conn, services, new_program));
    NewCampaign new_campaign;
    new_campaign.program_id = program.id;
    new_campaign.name = input.campaign_name.value_or(input.period_label);
    new_campaign.period_label = input.period_label;
    KV_ASSIGN(auto campaign, insert_campaign(conn, services, new_campaign));

    KV_ASSIGN(auto legal_id, start_session(conn, services, input, program, campaign,
                                           {input.legal_session_name, " — HS pháp lý", kConstructionLegal,
                                            input.legal_context_snapshot_json, input.legal_catalog_snapshot_json,
                                            input.legal_resources_snapshot_json}));
    KV_ASSIGN(auto site_id, start_session(conn, services, input, program, campaign,
                                          {input.site_session_name, " — Hiện trường", kConstructionSite,
                                           input.site_context_snapshot_json, input.site_catalog_snapshot_json,
                                           input.site_resources_snapshot_json}));
    KV_ASSIGN(auto legal, read_back(conn, legal_id, "Lỗi đọc session LEGAL."));
    KV_ASSIGN(auto site, read_back(conn, site_id, "Lỗi đọc session SITE."));
    KV_TRY(tx.commit());
    return ProjectCampaignWizardResult{std::move(campaign), std::move(program), std::move(legal), std::move(site)};
}

}  // namespace kestrova::assessment
