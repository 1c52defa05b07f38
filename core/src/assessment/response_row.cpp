#include "assessment/response_row.h"

namespace kestrova::assessment {

void write_json(json::Writer& w, const ResponseRow& row) {
    w.begin_object();
    w.field("id", row.id);
    w.field("session_id", row.session_id);
    w.field("stable_key", row.stable_key);
    w.field("response", row.response);
    w.field("notes", row.notes);
    w.field("updated_at", row.updated_at);
    w.field("action_assignee", row.action_assignee);
    w.field("action_due_date", row.action_due_date);
    w.field("action_priority", row.action_priority);
    w.field("action_notes", row.action_notes);
    w.end_object();
}

}  // namespace kestrova::assessment
