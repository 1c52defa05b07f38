// The core step: bookkeeping, company, sessions, answers, evidence and settings.
#include "database/schema.h"

namespace kestrova::database {
namespace {

constexpr const char* kCoreScript = R"sql(
    CREATE TABLE IF NOT EXISTS schema_meta (
        key TEXT PRIMARY KEY,
        value TEXT NOT NULL
    );
    CREATE TABLE IF NOT EXISTS company (
        id TEXT PRIMARY KEY,
        name TEXT NOT NULL,
        tax_code TEXT,
        industry TEXT,
        address TEXT,
        contact_person TEXT,
        contact_phone TEXT
    );
    CREATE TABLE IF NOT EXISTS sessions (
        id TEXT PRIMARY KEY,
        name TEXT NOT NULL,
        period_label TEXT NOT NULL,
        created_at TEXT NOT NULL,
        updated_at TEXT NOT NULL,
        status TEXT NOT NULL DEFAULT 'IN_PROGRESS'
    );
    CREATE TABLE IF NOT EXISTS responses (
        id TEXT PRIMARY KEY,
        session_id TEXT NOT NULL,
        stable_key TEXT NOT NULL,
        response TEXT,
        notes TEXT,
        updated_at TEXT NOT NULL,
        UNIQUE(session_id, stable_key)
    );
    CREATE TABLE IF NOT EXISTS evidence (
        id TEXT PRIMARY KEY,
        response_id TEXT NOT NULL,
        file_name TEXT NOT NULL,
        file_path TEXT NOT NULL,
        file_hash TEXT NOT NULL,
        uploaded_at TEXT NOT NULL
    );
    CREATE TABLE IF NOT EXISTS settings (
        key TEXT PRIMARY KEY,
        value TEXT NOT NULL
    );
)sql";

constexpr ColumnAddition kCoreAdditions[] = {
    {"responses", "action_assignee", "TEXT"},
    {"responses", "action_due_date", "TEXT"},
    {"responses", "action_priority", "TEXT"},
    {"responses", "action_notes", "TEXT"},
    {"company", "email", "TEXT"},
    {"company", "employee_count", "TEXT"},
    {"company", "site_count", "TEXT"},
    {"company", "zel_manager", "TEXT"},
    {"company", "industry_pack", "TEXT"},
    {"sessions", "closed_at", "TEXT"},
    {"evidence", "issued_date", "TEXT"},
    {"evidence", "file_type", "TEXT"},
    {"sessions", "library_id", "TEXT"},
    {"sessions", "framework_id", "TEXT"},
    {"sessions", "context_snapshot_json", "TEXT"},
    {"sessions", "catalog_snapshot_json", "TEXT"},
    {"sessions", "resources_snapshot_json", "TEXT"},
};

}  // namespace

Status create_core_tables(db::Db& conn) {
    KV_TRY(conn.exec_script(kCoreScript));
    KV_TRY(write_schema_version(conn, "INSERT OR IGNORE INTO schema_meta (key, value) VALUES ('schema_version', ?1)"));
    KV_TRY(write_schema_version(conn, "UPDATE schema_meta SET value = ?1 WHERE key = 'schema_version'"));
    return add_columns_if_missing(conn, kCoreAdditions);
}

}  // namespace kestrova::database
