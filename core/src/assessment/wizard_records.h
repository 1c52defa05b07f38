#pragma once
// The inputs and results of the two wizards that start sessions inside a
// program and a campaign.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assessment/campaign.h"
#include "assessment/carry_forward.h"
#include "assessment/program.h"
#include "assessment/session.h"
#include "base/record.h"

namespace kestrova::assessment {

// A wizard's program name when neither a program nor a campaign name is given.
inline constexpr const char* kDefaultProgramName = "Chương trình đánh giá";

// Values that replace those copied from the cloned program and campaign; an
// empty text replaces too.
struct CloneCampaignOverrides {
    std::optional<std::string> program_name;
    std::optional<std::string> program_code;
    std::optional<std::string> campaign_name;
    std::optional<std::string> period_label;
    std::optional<std::string> owner;
    std::optional<std::string> main_contractor;
    std::optional<std::string> site_label;
};

constexpr auto describe(record::Tag<CloneCampaignOverrides>) {
    using record::field;
    using record::Optional;
    using O = CloneCampaignOverrides;
    return record::Description{
        "CloneCampaignOverrides",
        std::tuple{field("program_name", &O::program_name, Optional), field("program_code", &O::program_code, Optional),
                   field("campaign_name", &O::campaign_name, Optional),
                   field("period_label", &O::period_label, Optional), field("owner", &O::owner, Optional),
                   field("main_contractor", &O::main_contractor, Optional),
                   field("site_label", &O::site_label, Optional)}};
}

struct AssessmentWizardInput {
    // "baseline", "clone", "continue", "follow_up" or "reassessment", exactly; anything else is a baseline.
    std::string mode;
    std::string framework_id;
    std::string session_name;
    std::string period_label;
    std::optional<std::string> campaign_name;
    std::optional<std::string> program_name;
    std::optional<std::string> program_code;
    std::optional<std::string> existing_campaign_id;
    std::optional<std::string> source_session_id;
    std::optional<std::string> clone_campaign_id;
    std::optional<CloneCampaignOverrides> clone_overrides;
    std::optional<CarryForwardOptions> carry_forward;
    std::optional<std::string> context_snapshot_json;
    std::optional<std::string> catalog_snapshot_json;
    std::optional<std::string> resources_snapshot_json;
    std::optional<bool> seed_demo_findings;
};

constexpr auto describe(record::Tag<AssessmentWizardInput>) {
    using record::field;
    using record::Optional;
    using I = AssessmentWizardInput;
    return record::Description{
        "AssessmentWizardInput",
        std::tuple{field("mode", &I::mode), field("framework_id", &I::framework_id),
                   field("session_name", &I::session_name), field("period_label", &I::period_label),
                   field("campaign_name", &I::campaign_name, Optional),
                   field("program_name", &I::program_name, Optional),
                   field("program_code", &I::program_code, Optional),
                   field("existing_campaign_id", &I::existing_campaign_id, Optional),
                   field("source_session_id", &I::source_session_id, Optional),
                   field("clone_campaign_id", &I::clone_campaign_id, Optional),
                   field("clone_overrides", &I::clone_overrides, Optional),
                   field("carry_forward", &I::carry_forward, Optional),
                   field("context_snapshot_json", &I::context_snapshot_json, Optional),
                   field("catalog_snapshot_json", &I::catalog_snapshot_json, Optional),
                   field("resources_snapshot_json", &I::resources_snapshot_json, Optional),
                   field("seed_demo_findings", &I::seed_demo_findings, Optional)}};
}

struct AssessmentWizardResult {
    Session session;
    Campaign campaign;
    Program program;
    int64_t carried_count = 0;
    // The source's failing answers; empty without a source.
    std::vector<std::string> follow_up_keys;
};

constexpr auto describe(record::Tag<AssessmentWizardResult>) {
    using record::field;
    using R = AssessmentWizardResult;
    return record::Description{
        "AssessmentWizardResult",
        std::tuple{field("session", &R::session), field("campaign", &R::campaign), field("program", &R::program),
                   field("carried_count", &R::carried_count), field("follow_up_keys", &R::follow_up_keys)}};
}

struct ProjectCampaignWizardInput {
    std::string period_label;
    std::optional<std::string> campaign_name;
    std::optional<std::string> program_name;
    std::optional<std::string> program_code;
    std::string project_name;
    std::optional<std::string> legal_session_name;
    std::optional<std::string> site_session_name;
    std::optional<std::string> legal_context_snapshot_json;
    std::optional<std::string> legal_catalog_snapshot_json;
    std::optional<std::string> legal_resources_snapshot_json;
    std::optional<std::string> site_context_snapshot_json;
    std::optional<std::string> site_catalog_snapshot_json;
    std::optional<std::string> site_resources_snapshot_json;
    std::optional<bool> seed_demo_findings;
};

constexpr auto describe(record::Tag<ProjectCampaignWizardInput>) {
    using record::field;
    using record::Optional;
    using I = ProjectCampaignWizardInput;
    return record::Description{
        "ProjectCampaignWizardInput",
        std::tuple{field("period_label", &I::period_label), field("campaign_name", &I::campaign_name, Optional),
                   field("program_name", &I::program_name, Optional),
                   field("program_code", &I::program_code, Optional), field("project_name", &I::project_name),
                   field("legal_session_name", &I::legal_session_name, Optional),
                   field("site_session_name", &I::site_session_name, Optional),
                   field("legal_context_snapshot_json", &I::legal_context_snapshot_json, Optional),
                   field("legal_catalog_snapshot_json", &I::legal_catalog_snapshot_json, Optional),
                   field("legal_resources_snapshot_json", &I::legal_resources_snapshot_json, Optional),
                   field("site_context_snapshot_json", &I::site_context_snapshot_json, Optional),
                   field("site_catalog_snapshot_json", &I::site_catalog_snapshot_json, Optional),
                   field("site_resources_snapshot_json", &I::site_resources_snapshot_json, Optional),
                   field("seed_demo_findings", &I::seed_demo_findings, Optional)}};
}

struct ProjectCampaignWizardResult {
    Campaign campaign;
    Program program;
    Session legal_session;
    Session site_session;
};

constexpr auto describe(record::Tag<ProjectCampaignWizardResult>) {
    using record::field;
    using R = ProjectCampaignWizardResult;
    return record::Description{
        "ProjectCampaignWizardResult",
        std::tuple{field("campaign", &R::campaign), field("program", &R::program),
                   field("legal_session", &R::legal_session), field("site_session", &R::site_session)}};
}

}  // namespace kestrova::assessment
