#pragma once
// The open sessions that can still be worked on, with their progress.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"
#include "base/result.h"
#include "database/sqlite.h"

namespace kestrova::assessment {

struct ResumableAssessment {
    std::string session_id;
    std::string session_name;
    std::optional<std::string> framework_id;
    // IN_PROGRESS when none is stored.
    std::string lifecycle_status;
    std::string status;
    std::string updated_at;
    std::optional<std::string> campaign_id;
    std::optional<std::string> campaign_name;
    std::optional<std::string> assessment_kind;
    std::optional<int64_t> assessment_sequence;
    // CONSTRUCTION or GENERAL.
    std::string flow_group;
    int64_t catalog_total = 0;
    int64_t completed_count = 0;
    int64_t remaining_count = 0;
    double progress_pct = 0;
};

constexpr auto describe(record::Tag<ResumableAssessment>) {
    using record::field;
    using record::Optional;
    using R = ResumableAssessment;
    return record::Description{
        "ResumableAssessment",
        std::tuple{field("session_id", &R::session_id), field("session_name", &R::session_name),
                   field("framework_id", &R::framework_id, Optional),
                   field("lifecycle_status", &R::lifecycle_status), field("status", &R::status),
                   field("updated_at", &R::updated_at), field("campaign_id", &R::campaign_id, Optional),
                   field("campaign_name", &R::campaign_name, Optional),
                   field("assessment_kind", &R::assessment_kind, Optional),
                   field("assessment_sequence", &R::assessment_sequence, Optional),
                   field("flow_group", &R::flow_group), field("catalog_total", &R::catalog_total),
                   field("completed_count", &R::completed_count), field("remaining_count", &R::remaining_count),
                   field("progress_pct", &R::progress_pct)}};
}

// The number of reports in a frozen catalog document ("catalog"."reports",
// else "reports"); 0 when there is none or the text is no JSON.
int64_t catalog_report_count(const std::optional<std::string>& catalog_snapshot_json);

// Sessions not CLOSED whose lifecycle is none, DRAFT, PAUSED or IN_PROGRESS,
// newest `updated_at` first.
Result<std::vector<ResumableAssessment>> list_resumable_assessments(const db::Db& conn);

}  // namespace kestrova::assessment
