// Knowledge resources of a stable key, and the register of session snapshot files.
#include "database/schema.h"

namespace kestrova::database {
namespace {

constexpr const char* kResourcesScript = R"sql(
    CREATE TABLE IF NOT EXISTS requirement_resources (
        id TEXT PRIMARY KEY,
        stable_key TEXT NOT NULL,
        kind TEXT NOT NULL,
        title_vi TEXT NOT NULL,
        ref_code TEXT,
        template_id TEXT,
        payload_json TEXT,
        sort_order INTEGER NOT NULL DEFAULT 0
    );
    CREATE INDEX IF NOT EXISTS idx_req_resources_stable ON requirement_resources(stable_key);
)sql";

constexpr const char* kSnapshotsScript = R"sql(
    CREATE TABLE IF NOT EXISTS session_snapshots (
        id TEXT PRIMARY KEY,
        session_id TEXT NOT NULL,
        created_at TEXT NOT NULL,
        file_path TEXT NOT NULL
    );
    CREATE INDEX IF NOT EXISTS idx_session_snapshots_session ON session_snapshots(session_id);
)sql";

}  // namespace

Status create_requirement_resources_table(db::Db& conn) { return conn.exec_script(kResourcesScript); }

Status create_session_snapshots_table(db::Db& conn) { return conn.exec_script(kSnapshotsScript); }

}  // namespace kestrova::database
