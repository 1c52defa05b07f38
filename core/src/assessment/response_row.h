#pragma once
// One answer of a session to one requirement: a row of `responses`.
#include <optional>
#include <string>

#include "base/record.h"
#include "json/record_writer.h"

namespace kestrova::assessment {

struct ResponseRow {
    std::string id;
    std::string session_id;
    std::string stable_key;
    std::optional<std::string> response;
    std::optional<std::string> notes;
    std::string updated_at;
    std::optional<std::string> action_assignee;
    std::optional<std::string> action_due_date;
    std::optional<std::string> action_priority;
    std::optional<std::string> action_notes;
};

// The reply form and the table's columns, in this order.
constexpr auto describe(record::Tag<ResponseRow>) {
    using record::field;
    using record::Optional;
    return record::Description{
        "ResponseRow",
        std::tuple{field("id", &ResponseRow::id), field("session_id", &ResponseRow::session_id),
                   field("stable_key", &ResponseRow::stable_key),
                   field("response", &ResponseRow::response, Optional),
                   field("notes", &ResponseRow::notes, Optional), field("updated_at", &ResponseRow::updated_at),
                   field("action_assignee", &ResponseRow::action_assignee, Optional),
                   field("action_due_date", &ResponseRow::action_due_date, Optional),
                   field("action_priority", &ResponseRow::action_priority, Optional),
                   field("action_notes", &ResponseRow::action_notes, Optional)}};
}

// The first six columns must read as their types; the four plan columns read
// as absent when they hold anything but text.
inline constexpr size_t kResponsePlanColumnsFrom = 6;

}  // namespace kestrova::assessment
