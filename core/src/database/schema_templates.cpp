// Form templates and their links to requirements.
#include "database/schema.h"

namespace kestrova::database {
namespace {

constexpr const char* kTemplateScript = R"sql(
    CREATE TABLE IF NOT EXISTS templates (
        id TEXT PRIMARY KEY,
        code TEXT NOT NULL,
        name_vi TEXT NOT NULL,
        name_en TEXT,
        category TEXT NOT NULL,
        description TEXT,
        template_level TEXT NOT NULL,
        template_type TEXT NOT NULL,
        language TEXT NOT NULL DEFAULT 'vi',
        version_label TEXT NOT NULL DEFAULT '1.0',
        file_path TEXT NOT NULL,
        preview_path TEXT,
        library_id TEXT,
        owner_company_id TEXT,
        replaces_code TEXT,
        is_locked INTEGER NOT NULL DEFAULT 0,
        created_at TEXT NOT NULL,
        updated_at TEXT NOT NULL
    );
    CREATE INDEX IF NOT EXISTS idx_templates_code_lib ON templates(code, library_id);
    CREATE TABLE IF NOT EXISTS requirement_templates (
        requirement_id TEXT NOT NULL,
        template_id TEXT NOT NULL,
        sort_order INTEGER NOT NULL DEFAULT 0,
        is_primary INTEGER NOT NULL DEFAULT 0,
        notes TEXT,
        PRIMARY KEY (requirement_id, template_id)
    );
    CREATE INDEX IF NOT EXISTS idx_req_templates_req ON requirement_templates(requirement_id);
)sql";

}  // namespace

Status create_template_tables(db::Db& conn) { return conn.exec_script(kTemplateScript); }

}  // namespace kestrova::database
