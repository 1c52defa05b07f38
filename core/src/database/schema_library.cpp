// Requirement libraries, their modules, requirements and cited regulations.
#include "database/schema.h"

namespace kestrova::database {
namespace {

constexpr const char* kLibraryScript = R"sql(
    CREATE TABLE IF NOT EXISTS libraries (
        id TEXT PRIMARY KEY,
        lib_type TEXT NOT NULL,
        name TEXT NOT NULL,
        parent_library_id TEXT,
        version_label TEXT,
        is_locked INTEGER NOT NULL DEFAULT 0,
        created_at TEXT NOT NULL
    );
    CREATE TABLE IF NOT EXISTS library_modules (
        id TEXT PRIMARY KEY,
        library_id TEXT NOT NULL,
        code TEXT NOT NULL,
        name_vi TEXT NOT NULL,
        name_en TEXT,
        sheet_name TEXT,
        sort_order INTEGER NOT NULL DEFAULT 0
    );
    CREATE TABLE IF NOT EXISTS regulations (
        id TEXT PRIMARY KEY,
        doc_code TEXT NOT NULL UNIQUE,
        name_vi TEXT,
        status TEXT NOT NULL DEFAULT 'ACTIVE'
    );
    CREATE TABLE IF NOT EXISTS requirements (
        id TEXT PRIMARY KEY,
        library_id TEXT NOT NULL,
        module_id TEXT,
        stable_key TEXT NOT NULL,
        parent_requirement_id TEXT,
        title_vi TEXT NOT NULL,
        category_code TEXT NOT NULL,
        sheet_name TEXT,
        section_type TEXT,
        sequence_no INTEGER,
        applicable_to TEXT,
        frequency TEXT,
        legal_refs_json TEXT,
        legal_citation_json TEXT,
        form_template TEXT,
        recipient TEXT,
        retention TEXT,
        notes TEXT,
        weight INTEGER,
        risk_category TEXT,
        industry_tags_json TEXT,
        sop_ref TEXT,
        is_custom INTEGER NOT NULL DEFAULT 0,
        is_deleted INTEGER NOT NULL DEFAULT 0,
        is_locked INTEGER NOT NULL DEFAULT 0,
        sort_order INTEGER NOT NULL DEFAULT 0,
        UNIQUE(library_id, stable_key)
    );
    CREATE TABLE IF NOT EXISTS requirement_regulations (
        requirement_id TEXT NOT NULL,
        regulation_id TEXT NOT NULL,
        article TEXT,
        clause TEXT,
        PRIMARY KEY (requirement_id, regulation_id)
    );
    CREATE INDEX IF NOT EXISTS idx_requirements_library ON requirements(library_id);
    CREATE INDEX IF NOT EXISTS idx_requirements_stable ON requirements(stable_key);
)sql";

}  // namespace

Status create_library_tables(db::Db& conn) {
    KV_TRY(conn.exec_script(kLibraryScript));
    return add_column_if_missing(conn, {"libraries", "framework_id", "TEXT"});
}

}  // namespace kestrova::database
