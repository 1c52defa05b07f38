// Indexes of the session list, the answer counts and the sessions of a framework.
#include "database/schema.h"

namespace kestrova::database {
namespace {

// The list of sessions reads them newest first; the counts of a session's
// answers by value are read from the index alone; the check at every open for
// answers of construction sessions starts from those few sessions, not from
// every answer.
constexpr const char* kAssessmentIndexes = R"sql(
    CREATE INDEX IF NOT EXISTS idx_sessions_updated_at ON sessions(updated_at);
    CREATE INDEX IF NOT EXISTS idx_sessions_framework ON sessions(framework_id);
    CREATE INDEX IF NOT EXISTS idx_responses_session_response ON responses(session_id, response);
)sql";

}  // namespace

Status create_assessment_indexes(db::Db& conn) { return conn.exec_script(kAssessmentIndexes); }

}  // namespace kestrova::database
