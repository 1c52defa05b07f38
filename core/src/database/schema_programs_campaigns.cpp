// Programs and campaigns, the lineage columns of sessions and the campaign
// columns of construction findings.
#include "database/schema.h"

namespace kestrova::database {
namespace {

constexpr const char* kProgramsCampaignsScript = R"sql(
    CREATE TABLE IF NOT EXISTS programs (
        id TEXT PRIMARY KEY,
        name TEXT NOT NULL,
        code TEXT,
        framework_scope TEXT,
        owner TEXT,
        main_contractor TEXT,
        site_label TEXT,
        status TEXT NOT NULL DEFAULT 'ACTIVE',
        metadata_json TEXT,
        created_at TEXT NOT NULL,
        updated_at TEXT NOT NULL
    );
    CREATE TABLE IF NOT EXISTS campaigns (
        id TEXT PRIMARY KEY,
        program_id TEXT NOT NULL,
        name TEXT NOT NULL,
        period_label TEXT NOT NULL,
        framework_id TEXT,
        status TEXT NOT NULL DEFAULT 'OPEN',
        created_at TEXT NOT NULL,
        updated_at TEXT NOT NULL,
        closed_at TEXT,
        FOREIGN KEY (program_id) REFERENCES programs(id)
    );
    CREATE INDEX IF NOT EXISTS idx_campaigns_program ON campaigns(program_id);
    CREATE INDEX IF NOT EXISTS idx_programs_code ON programs(code);
)sql";

constexpr ColumnAddition kLineageColumns[] = {
    {"sessions", "program_id", "TEXT"},
    {"sessions", "campaign_id", "TEXT"},
    {"sessions", "assessment_kind", "TEXT"},
    {"sessions", "assessment_sequence", "INTEGER"},
    {"sessions", "source_session_id", "TEXT"},
    {"sessions", "lifecycle_status", "TEXT"},
    {"sessions", "follow_up_filter_json", "TEXT"},
    {"sessions", "carry_forward_json", "TEXT"},
    {"construction_findings", "campaign_id", "TEXT"},
    {"construction_findings", "origin_session_id", "TEXT"},
    {"construction_findings", "closed_in_session_id", "TEXT"},
};

// Failures are left for the next open.
constexpr const char* kLineageIndexes[] = {
    "CREATE INDEX IF NOT EXISTS idx_sessions_campaign ON sessions(campaign_id)",
    "CREATE INDEX IF NOT EXISTS idx_sessions_program ON sessions(program_id)",
    "CREATE INDEX IF NOT EXISTS idx_construction_findings_campaign ON construction_findings(campaign_id)",
};

}  // namespace

Status migrate_programs_campaigns(db::Db& conn) {
    KV_TRY(conn.exec_script(kProgramsCampaignsScript));
    KV_TRY(add_columns_if_missing(conn, kLineageColumns));
    for (const char* sql : kLineageIndexes) (void)conn.execute(sql);
    return write_schema_version(conn, "INSERT OR REPLACE INTO schema_meta (key, value) VALUES ('schema_version', ?1)");
}

}  // namespace kestrova::database
