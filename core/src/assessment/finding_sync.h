#pragma once
// Keeps both registers of findings in step with an answer that was just written.
// Callers run these inside the transaction of the answer's write.
#include "assessment/response_row.h"
#include "base/services.h"
#include "database/sqlite.h"

namespace kestrova::assessment {

// After a saved answer: the construction register (best-effort, in a savepoint
// rolled back on failure), then the session's plain findings: FAIL or PARTIAL
// opens or reopens the finding of the session and key, PASS closes an open one,
// anything else leaves it. The finding stamps are the answer's `updated_at`.
// Fails only when the session's campaign cannot be read; a failed findings step
// is rolled back to its savepoint and the answer's write stands.
Status sync_findings_for_answer(const db::Db& conn, const Services& services, const ResponseRow& answer);

// After a saved action plan: the construction register only, best-effort in a
// savepoint; the plain findings are not touched.
void sync_findings_for_action_plan(const db::Db& conn, const Services& services, const ResponseRow& answer);

}  // namespace kestrova::assessment
