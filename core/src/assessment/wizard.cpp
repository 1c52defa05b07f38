#include "assessment/wizard.h"

#include "assessment/response_store.h"
#include "assessment/session_store.h"
#include "assessment/wizard_lineage.h"
#include "json/record_writer.h"

namespace kestrova::assessment {
namespace {

// Where the new session goes and which session it follows.
struct WizardPlace {
    Program program;
    Campaign campaign;
    std::string kind;
    int64_t sequence = 1;
    std::optional<Session> source;
};

bool joins_existing_campaign(const std::string& mode) {
    return mode == "continue" || mode == "follow_up" || mode == "reassessment";
}

// A new campaign of the new program, with no objective or stage.
NewCampaign campaign_of(const Program& program, const AssessmentWizardInput& input) {
    NewCampaign campaign;
    campaign.program_id = program.id;
    campaign.name = input.campaign_name.value_or(input.period_label);
    campaign.period_label = input.period_label;
    campaign.framework_id = input.framework_id;
    return campaign;
}

Result<WizardPlace> baseline_place(const db::Db& conn, const Services& services, const AssessmentWizardInput& input) {
    NewProgram new_program;
    new_program.name = input.program_name.value_or(input.campaign_name.value_or(kDefaultProgramName));
    new_program.code = input.program_code;
    new_program.framework_scope = input.framework_id;
    KV_ASSIGN(auto program, insert_program(conn, services, new_program));
    KV_ASSIGN(auto campaign, insert_campaign(conn, services, campaign_of(program, input)));
    return WizardPlace{std::move(program), std::move(campaign), "baseline", 1, std::nullopt};
}

std::optional<std::string> either(const std::optional<std::string>& override_value,
                                  const std::optional<std::string>& copied) {
    return override_value ? override_value : copied;
}

// A clone starts afresh: no status, timeline or objective is copied, and nothing is carried.
Result<WizardPlace> clone_place(const db::Db& conn, const Services& services, const AssessmentWizardInput& input) {
    if (!input.clone_campaign_id) return error("Clone cần clone_campaign_id.");
    KV_ASSIGN(auto source_campaign, get_campaign(conn, *input.clone_campaign_id));
    if (!source_campaign) return error("Không tìm thấy campaign nguồn.");
    KV_ASSIGN(auto source_program, get_program(conn, source_campaign->program_id));
    if (!source_program) return error("Không tìm thấy program nguồn.");
    const CloneCampaignOverrides overrides = input.clone_overrides.value_or(CloneCampaignOverrides{});
    NewProgram new_program{.name = overrides.program_name.value_or(source_program->name),
                           .code = either(overrides.program_code, source_program->code),
                           .framework_scope = source_program->framework_scope,
                           .owner = either(overrides.owner, source_program->owner),
                           .main_contractor = either(overrides.main_contractor, source_program->main_contractor),
                           .site_label = either(overrides.site_label, source_program->site_label),
                           .metadata_json = source_program->metadata_json};
    KV_ASSIGN(auto program, insert_program(conn, services, new_program));
    NewCampaign new_campaign = campaign_of(program, input);
    new_campaign.name = overrides.campaign_name.value_or(source_campaign->name + " (clone)");
    new_campaign.period_label = overrides.period_label.value_or(input.period_label);
    KV_ASSIGN(auto campaign, insert_campaign(conn, services, new_campaign));
    return WizardPlace{std::move(program), std::move(campaign), "clone", 1, std::nullopt};
}

// The campaign and program are only read; whatever their status, they take the session.
Result<WizardPlace> existing_place(const db::Db& conn, const AssessmentWizardInput& input) {
    if (!input.existing_campaign_id) return error("Cần existing_campaign_id.");
    KV_ASSIGN(auto campaign, get_campaign(conn, *input.existing_campaign_id));
    if (!campaign) return error(kCampaignNotFound);
    KV_ASSIGN(auto program, get_program(conn, campaign->program_id));
    if (!program) return error("Không tìm thấy program.");
    KV_ASSIGN(int64_t sequence, next_assessment_sequence(conn, campaign->id, input.framework_id));
    std::optional<Session> preferred;
    if (input.source_session_id) {
        KV_ASSIGN(preferred, get_session(conn, *input.source_session_id));
    }
    KV_ASSIGN(auto latest, latest_campaign_session(conn, campaign->id, input.framework_id));
    return WizardPlace{std::move(*program), std::move(*campaign), input.mode, sequence,
                       preferred ? std::move(preferred) : std::move(latest)};
}

Result<WizardPlace> place_of(const db::Db& conn, const Services& services, const AssessmentWizardInput& input) {
    if (input.mode == "clone") return clone_place(conn, services, input);
    if (joins_existing_campaign(input.mode)) return existing_place(conn, input);
    return baseline_place(conn, services, input);
}

// The follow-up keys as stored for a follow-up session; none when there are none.
std::optional<std::string> follow_up_filter_json(bool follow_up, const std::vector<std::string>& keys) {
    if (!follow_up || keys.empty()) return std::nullopt;
    return json::compact_list(keys);
}

}  // namespace

Result<AssessmentWizardResult> run_assessment_wizard(const db::Db& conn, const Services& services,
                                                     const AssessmentWizardInput& input,
                                                     const CarryEvidence& carry_evidence) {
    // Copied evidence files take their names once the run commits.
    std::optional<database::FileChange> evidence_files;
    if (carries_evidence(input.carry_forward)) {
        KV_ASSIGN(auto files, database::FileChange::begin(conn, services, services.new_id(), {"evidence"}));
        evidence_files.emplace(std::move(files));
    }
    KV_ASSIGN(auto tx, db::Tx::begin(conn));
    KV_ASSIGN(auto place, place_of(conn, services, input));
    NewSession new_session{input.session_name,          input.period_label,          input.framework_id,
                           input.context_snapshot_json, input.catalog_snapshot_json, input.resources_snapshot_json,
                           input.seed_demo_findings == true};
    KV_ASSIGN(auto session, insert_session(conn, services, new_session));

    std::vector<ResponseRow> source_answers;
    if (place.source) {
        KV_ASSIGN(source_answers, list_responses(conn, place.source->id));
    }
    const bool follow_up = input.mode == "follow_up";
    std::vector<std::string> follow_up_keys = failing_stable_keys(source_answers);
    SessionLineage lineage{session.id,
                           place.program.id,
                           place.campaign.id,
                           place.kind,
                           place.sequence,
                           place.source ? std::optional<std::string>(place.source->id) : std::nullopt,
                           follow_up_filter_json(follow_up, follow_up_keys),
                           carry_forward_json(input.carry_forward)};
    KV_TRY(attach_session_to_campaign(conn, lineage));

    int64_t carried = 0;
    if (place.source) {
        KV_ASSIGN(carried, carry_forward_answers(conn, services, {session.id, input.carry_forward, follow_up},
                                                 source_answers, carry_evidence,
                                                 evidence_files ? &*evidence_files : nullptr));
    }
    KV_ASSIGN(auto stored, get_session(conn, session.id));
    if (!stored) return error("Lỗi đọc session sau wizard.");
    KV_TRY(evidence_files ? evidence_files->commit(tx) : tx.commit());
    return AssessmentWizardResult{std::move(*stored), std::move(place.campaign), std::move(place.program), carried,
                                  std::move(follow_up_keys)};
}

}  // namespace kestrova::assessment
