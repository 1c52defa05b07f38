#pragma once
// An assessment session: one run of a requirement checklist, a row of `sessions`.
#include <cstdint>
#include <optional>
#include <string>

#include "base/record.h"

namespace kestrova::assessment {

inline constexpr const char* kSessionInProgress = "IN_PROGRESS";
inline constexpr const char* kSessionClosed = "CLOSED";

struct Session {
    std::string id;
    std::string name;
    std::string period_label;
    std::string created_at;
    std::string updated_at;
    std::string status;
    std::optional<std::string> closed_at;
    std::optional<std::string> library_id;
    std::optional<std::string> framework_id;
    std::optional<std::string> context_snapshot_json;
    std::optional<std::string> catalog_snapshot_json;
    std::optional<std::string> resources_snapshot_json;
    std::optional<std::string> program_id;
    std::optional<std::string> campaign_id;
    std::optional<std::string> assessment_kind;
    std::optional<int64_t> assessment_sequence;
    std::optional<std::string> source_session_id;
    std::optional<std::string> lifecycle_status;
    std::optional<std::string> follow_up_filter_json;
    std::optional<std::string> carry_forward_json;
};

// The reply form and the table's columns, in this order.
constexpr auto describe(record::Tag<Session>) {
    using record::field;
    using record::Optional;
    return record::Description{
        "Session",
        std::tuple{field("id", &Session::id), field("name", &Session::name),
                   field("period_label", &Session::period_label), field("created_at", &Session::created_at),
                   field("updated_at", &Session::updated_at), field("status", &Session::status),
                   field("closed_at", &Session::closed_at, Optional),
                   field("library_id", &Session::library_id, Optional),
                   field("framework_id", &Session::framework_id, Optional),
                   field("context_snapshot_json", &Session::context_snapshot_json, Optional),
                   field("catalog_snapshot_json", &Session::catalog_snapshot_json, Optional),
                   field("resources_snapshot_json", &Session::resources_snapshot_json, Optional),
                   field("program_id", &Session::program_id, Optional),
                   field("campaign_id", &Session::campaign_id, Optional),
                   field("assessment_kind", &Session::assessment_kind, Optional),
                   field("assessment_sequence", &Session::assessment_sequence, Optional),
                   field("source_session_id", &Session::source_session_id, Optional),
                   field("lifecycle_status", &Session::lifecycle_status, Optional),
                   field("follow_up_filter_json", &Session::follow_up_filter_json, Optional),
                   field("carry_forward_json", &Session::carry_forward_json, Optional)}};
}

// The six required columns must read as text; the rest read as absent when
// they hold a value of another type.
inline constexpr size_t kSessionOptionalColumnsFrom = 6;

}  // namespace kestrova::assessment
