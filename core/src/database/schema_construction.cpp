// Findings and actions of the construction assessments; the campaign columns
// of construction_findings come with the programs and campaigns step.
#include "database/schema.h"

namespace kestrova::database {
namespace {

constexpr const char* kConstructionScript = R"sql(
    CREATE TABLE IF NOT EXISTS construction_findings (
        id TEXT PRIMARY KEY,
        session_id TEXT NOT NULL,
        response_id TEXT NOT NULL,
        stable_key TEXT NOT NULL,
        response_value TEXT NOT NULL,
        status TEXT NOT NULL DEFAULT 'OPEN',
        notes TEXT,
        created_at TEXT NOT NULL,
        updated_at TEXT NOT NULL,
        UNIQUE(session_id, stable_key)
    );
    CREATE TABLE IF NOT EXISTS construction_actions (
        id TEXT PRIMARY KEY,
        finding_id TEXT NOT NULL,
        session_id TEXT NOT NULL,
        assignee TEXT,
        due_date TEXT,
        priority TEXT,
        status TEXT NOT NULL DEFAULT 'OPEN',
        notes TEXT,
        created_at TEXT NOT NULL,
        updated_at TEXT NOT NULL,
        UNIQUE(finding_id)
    );
    CREATE INDEX IF NOT EXISTS idx_construction_findings_session ON construction_findings(session_id);
    CREATE INDEX IF NOT EXISTS idx_construction_actions_session ON construction_actions(session_id);
)sql";

}  // namespace

Status create_construction_tables(db::Db& conn) { return conn.exec_script(kConstructionScript); }

}  // namespace kestrova::database
