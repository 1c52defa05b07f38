#include "package/construction_items.h"

#include "assessment/blank_text.h"
#include "assessment/construction_sync.h"
#include "database/clock.h"
#include "package/evidence_selection.h"
#include "package/export_values.h"

namespace kestrova::package {
namespace {

using assessment::ResponseRow;

bool has_action_plan(const ResponseRow& answer) {
    return !assessment::is_blank(answer.action_assignee) || !assessment::is_blank(answer.action_due_date) ||
           !assessment::is_blank(answer.action_notes);
}

json::Value document(const char* format, const char* list_key, json::Array items, Instant now) {
    json::Object out;
    out["count"] = json::Value(static_cast<uint64_t>(items.size()));
    out["exported_at"] = json::Value(database::now_rfc3339(now));
    out["format"] = json_string_value(format);
    out[list_key] = json::Value(std::move(items));
    return json::Value(std::move(out));
}

}  // namespace

std::string_view derive_action_status(const ResponseRow& answer, Instant now) {
    return assessment::derive_construction_item_status(answer.action_assignee, answer.action_due_date,
                                                       answer.action_notes, now);
}

json::Array construction_finding_items(const std::vector<ResponseRow>& answers, Instant now) {
    const std::string today = database::now_rfc3339(now).substr(0, 10);
    json::Array items;
    for (const auto& answer : answers) {
        if (!is_failing_or_no_response(answer.response)) continue;
        const auto& due = answer.action_due_date;
        json::Object item;
        item["id"] = field_value(answer.id);
        item["stable_key"] = field_value(answer.stable_key);
        item["response"] = field_value(answer.response);
        item["action_notes"] = field_value(answer.action_notes);
        item["action_assignee"] = field_value(answer.action_assignee);
        item["action_due_date"] = field_value(due);
        item["action_priority"] = field_value(answer.action_priority);
        item["action_status"] = json_string_value(derive_action_status(answer, now));
        item["overdue"] = json::Value(due && !due->empty() && *due < today);
        items.emplace_back(std::move(item));
    }
    return items;
}

json::Array construction_action_items(const std::vector<ResponseRow>& answers, Instant now) {
    json::Array items;
    for (const auto& answer : answers) {
        if (!is_failing_or_no_response(answer.response) || !has_action_plan(answer)) continue;
        json::Object item;
        item["finding_id"] = field_value(answer.id);
        item["stable_key"] = field_value(answer.stable_key);
        item["assignee"] = field_value(answer.action_assignee);
        item["due_date"] = field_value(answer.action_due_date);
        item["priority"] = field_value(answer.action_priority);
        item["note"] = field_value(answer.action_notes);
        item["status"] = json_string_value(derive_action_status(answer, now));
        items.emplace_back(std::move(item));
    }
    return items;
}

json::Value build_construction_findings_export(const std::vector<ResponseRow>& answers, const Services& services) {
    Instant now = services.now();
    return document(kFindingsFormat, "findings", construction_finding_items(answers, now), now);
}

json::Value build_construction_actions_export(const std::vector<ResponseRow>& answers, const Services& services) {
    Instant now = services.now();
    return document(kActionsFormat, "actions", construction_action_items(answers, now), now);
}

}  // namespace kestrova::package
