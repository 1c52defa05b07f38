// Feedback items and their files, the catalog pack changelog and import log;
// then the late columns of the library tables.
#include "database/schema.h"

namespace kestrova::database {
namespace {

constexpr const char* kFeedbackContentScript = R"sql(
    CREATE TABLE IF NOT EXISTS feedback_items (
        id TEXT PRIMARY KEY,
        category TEXT NOT NULL,
        title TEXT NOT NULL,
        description TEXT,
        requirement_id TEXT,
        stable_key TEXT,
        app_version TEXT NOT NULL,
        os_version TEXT,
        machine_id TEXT,
        status TEXT NOT NULL DEFAULT 'DRAFT',
        created_at TEXT NOT NULL,
        updated_at TEXT NOT NULL,
        sent_at TEXT,
        resolution_note TEXT
    );
    CREATE TABLE IF NOT EXISTS feedback_attachments (
        id TEXT PRIMARY KEY,
        feedback_id TEXT NOT NULL,
        file_path TEXT NOT NULL,
        file_type TEXT,
        created_at TEXT NOT NULL
    );
    CREATE TABLE IF NOT EXISTS content_changelog (
        id TEXT PRIMARY KEY,
        pack_version TEXT NOT NULL,
        item_type TEXT NOT NULL,
        stable_key TEXT,
        doc_code TEXT,
        summary_vi TEXT NOT NULL,
        detail_vi TEXT,
        created_at TEXT NOT NULL
    );
    CREATE TABLE IF NOT EXISTS content_import_log (
        id TEXT PRIMARY KEY,
        pack_path TEXT,
        pack_version TEXT NOT NULL,
        imported_at TEXT NOT NULL,
        report_count INTEGER,
        regulation_count INTEGER,
        success INTEGER NOT NULL DEFAULT 1
    );
)sql";

constexpr ColumnAddition kLateLibraryColumns[] = {
    {"libraries", "site_label", "TEXT"},
    {"libraries", "description", "TEXT"},
    {"requirements", "is_overridden", "INTEGER NOT NULL DEFAULT 0"},
};

}  // namespace

Status create_feedback_content_tables(db::Db& conn) {
    KV_TRY(conn.exec_script(kFeedbackContentScript));
    return add_columns_if_missing(conn, kLateLibraryColumns);
}

}  // namespace kestrova::database
