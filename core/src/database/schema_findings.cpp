// Findings of failing answers of any framework and their corrective actions.
#include "database/schema.h"

namespace kestrova::database {
namespace {

constexpr const char* kFindingsScript = R"sql(
    CREATE TABLE IF NOT EXISTS findings (
        id TEXT PRIMARY KEY,
        session_id TEXT NOT NULL,
        response_id TEXT NOT NULL,
        stable_key TEXT NOT NULL,
        response_value TEXT NOT NULL,
        status TEXT NOT NULL DEFAULT 'OPEN',
        severity TEXT,
        notes TEXT,
        campaign_id TEXT,
        origin_session_id TEXT,
        closed_in_session_id TEXT,
        created_at TEXT NOT NULL,
        updated_at TEXT NOT NULL,
        UNIQUE(session_id, stable_key)
    );
    CREATE TABLE IF NOT EXISTS actions (
        id TEXT PRIMARY KEY,
        finding_id TEXT NOT NULL,
        session_id TEXT NOT NULL,
        assignee TEXT,
        due_date TEXT,
        priority TEXT,
        status TEXT NOT NULL DEFAULT 'OPEN',
        notes TEXT,
        created_at TEXT NOT NULL,
        updated_at TEXT NOT NULL
    );
    CREATE INDEX IF NOT EXISTS idx_findings_session ON findings(session_id);
    CREATE INDEX IF NOT EXISTS idx_findings_campaign ON findings(campaign_id);
    CREATE INDEX IF NOT EXISTS idx_actions_finding ON actions(finding_id);
    CREATE INDEX IF NOT EXISTS idx_actions_session ON actions(session_id);
)sql";

}  // namespace

Status create_findings_tables(db::Db& conn) { return conn.exec_script(kFindingsScript); }

}  // namespace kestrova::database
