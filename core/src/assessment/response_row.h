#pragma once
// One answer of a session to one requirement: a row of `responses`.
#include <optional>
#include <string>

#include "json/writer.h"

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

void write_json(json::Writer& w, const ResponseRow& row);

}  // namespace kestrova::assessment
