#pragma once
// Compliance over time: one point per session, over all sessions or over the
// sessions of one campaign and framework.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"
#include "base/result.h"
#include "database/sqlite.h"

namespace kestrova::assessment {

struct SessionTrendPoint {
    std::string session_id;
    std::string name;
    std::string period_label;
    std::string status;
    std::optional<std::string> closed_at;
    std::string updated_at;
    double compliance_pct = 0;
    int64_t pass_count = 0;
    // PASS, FAIL and PARTIAL answers.
    int64_t applicable_count = 0;
};

constexpr auto describe(record::Tag<SessionTrendPoint>) {
    using record::field;
    using P = SessionTrendPoint;
    return record::Description{
        "SessionTrendPoint",
        std::tuple{field("session_id", &P::session_id), field("name", &P::name),
                   field("period_label", &P::period_label), field("status", &P::status),
                   field("closed_at", &P::closed_at, record::Optional), field("updated_at", &P::updated_at),
                   field("compliance_pct", &P::compliance_pct), field("pass_count", &P::pass_count),
                   field("applicable_count", &P::applicable_count)}};
}

struct CampaignTrendPoint {
    std::string session_id;
    std::string name;
    // The stored lineage, or "baseline", 1 and IN_PROGRESS when none is stored.
    std::string assessment_kind;
    int64_t assessment_sequence = 1;
    std::string lifecycle_status;
    std::string status;
    double compliance_pct = 0;
    int64_t yes_count = 0;
    // FAIL and PARTIAL answers.
    int64_t fail_count = 0;
    std::string updated_at;
};

constexpr auto describe(record::Tag<CampaignTrendPoint>) {
    using record::field;
    using P = CampaignTrendPoint;
    return record::Description{
        "CampaignTrendPoint",
        std::tuple{field("session_id", &P::session_id), field("name", &P::name),
                   field("assessment_kind", &P::assessment_kind),
                   field("assessment_sequence", &P::assessment_sequence),
                   field("lifecycle_status", &P::lifecycle_status), field("status", &P::status),
                   field("compliance_pct", &P::compliance_pct), field("yes_count", &P::yes_count),
                   field("fail_count", &P::fail_count), field("updated_at", &P::updated_at)}};
}

// Every session, open or closed, oldest `updated_at` first (byte order). The
// catalog total reaches the statistics only; no field of a point depends on it.
Result<std::vector<SessionTrendPoint>> list_session_trends(const db::Db& conn, int64_t catalog_total);

// The campaign's sessions of the framework by assessment sequence (none first),
// then oldest `updated_at` first.
Result<std::vector<CampaignTrendPoint>> list_campaign_assessment_trends(const db::Db& conn,
                                                                        const std::string& campaign_id,
                                                                        const std::string& framework_id,
                                                                        int64_t catalog_total);

}  // namespace kestrova::assessment
