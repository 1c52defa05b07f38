#pragma once
// The shape every database has once it has been opened: 28 tables with their
// columns in order, their UNIQUE constraints, 20 named indexes and one foreign key.
#include <algorithm>
#include <string>
#include <vector>

#include "database/schema_inspect.h"

namespace kestrova::testing {

struct TableShape {
    std::string name;
    std::vector<std::string> columns;
    std::vector<std::string> uniques;
};

inline const std::vector<TableShape>& expected_tables() {
    static const std::vector<TableShape> tables = {
        {"schema_meta", {"key TEXT PK1", "value TEXT NOT NULL"}, {}},
        {"company",
         {"id TEXT PK1", "name TEXT NOT NULL", "tax_code TEXT", "industry TEXT", "address TEXT", "contact_person TEXT",
          "contact_phone TEXT", "email TEXT", "employee_count TEXT", "site_count TEXT", "zel_manager TEXT",
          "industry_pack TEXT"},
         {}},
        {"sessions",
         {"id TEXT PK1", "name TEXT NOT NULL", "period_label TEXT NOT NULL", "created_at TEXT NOT NULL",
          "updated_at TEXT NOT NULL", "status TEXT NOT NULL DEFAULT 'IN_PROGRESS'", "closed_at TEXT",
          "library_id TEXT", "framework_id TEXT", "context_snapshot_json TEXT", "catalog_snapshot_json TEXT",
          "resources_snapshot_json TEXT", "program_id TEXT", "campaign_id TEXT", "assessment_kind TEXT",
          "assessment_sequence INTEGER", "source_session_id TEXT", "lifecycle_status TEXT",
          "follow_up_filter_json TEXT", "carry_forward_json TEXT", "assessment_type TEXT", "assessment_mode_v2 TEXT",
          "template_id TEXT", "scope_json TEXT", "construction_stage TEXT"},
         {}},
        {"responses",
         {"id TEXT PK1", "session_id TEXT NOT NULL", "stable_key TEXT NOT NULL", "response TEXT", "notes TEXT",
          "updated_at TEXT NOT NULL", "action_assignee TEXT", "action_due_date TEXT", "action_priority TEXT",
          "action_notes TEXT"},
         {"session_id,stable_key"}},
        {"evidence",
         {"id TEXT PK1", "response_id TEXT NOT NULL", "file_name TEXT NOT NULL", "file_path TEXT NOT NULL",
          "file_hash TEXT NOT NULL", "uploaded_at TEXT NOT NULL", "issued_date TEXT", "file_type TEXT",
          "display_name TEXT", "storage_name TEXT", "original_file_name TEXT", "file_size_bytes INTEGER", "notes TEXT",
          "uploaded_by TEXT", "expiry_date TEXT", "bundle_id TEXT"},
         {}},
        {"settings", {"key TEXT PK1", "value TEXT NOT NULL"}, {}},
        {"libraries",
         {"id TEXT PK1", "lib_type TEXT NOT NULL", "name TEXT NOT NULL", "parent_library_id TEXT",
          "version_label TEXT", "is_locked INTEGER NOT NULL DEFAULT 0", "created_at TEXT NOT NULL",
          "framework_id TEXT", "site_label TEXT", "description TEXT"},
         {}},
        {"library_modules",
         {"id TEXT PK1", "library_id TEXT NOT NULL", "code TEXT NOT NULL", "name_vi TEXT NOT NULL", "name_en TEXT",
          "sheet_name TEXT", "sort_order INTEGER NOT NULL DEFAULT 0"},
         {}},
        {"regulations",
         {"id TEXT PK1", "doc_code TEXT NOT NULL", "name_vi TEXT", "status TEXT NOT NULL DEFAULT 'ACTIVE'"},
         {"doc_code"}},
        {"requirements",
         {"id TEXT PK1",
          "library_id TEXT NOT NULL",
          "module_id TEXT",
          "stable_key TEXT NOT NULL",
          "parent_requirement_id TEXT",
          "title_vi TEXT NOT NULL",
          "category_code TEXT NOT NULL",
          "sheet_name TEXT",
          "section_type TEXT",
          "sequence_no INTEGER",
          "applicable_to TEXT",
          "frequency TEXT",
          "legal_refs_json TEXT",
          "legal_citation_json TEXT",
          "form_template TEXT",
          "recipient TEXT",
          "retention TEXT",
          "notes TEXT",
          "weight INTEGER",
          "risk_category TEXT",
          "industry_tags_json TEXT",
          "sop_ref TEXT",
          "is_custom INTEGER NOT NULL DEFAULT 0",
          "is_deleted INTEGER NOT NULL DEFAULT 0",
          "is_locked INTEGER NOT NULL DEFAULT 0",
          "sort_order INTEGER NOT NULL DEFAULT 0",
          "is_overridden INTEGER NOT NULL DEFAULT 0"},
         {"library_id,stable_key"}},
        {"requirement_regulations",
         {"requirement_id TEXT NOT NULL PK1", "regulation_id TEXT NOT NULL PK2", "article TEXT", "clause TEXT"},
         {}},
        {"feedback_items",
         {"id TEXT PK1", "category TEXT NOT NULL", "title TEXT NOT NULL", "description TEXT", "requirement_id TEXT",
          "stable_key TEXT", "app_version TEXT NOT NULL", "os_version TEXT", "machine_id TEXT",
          "status TEXT NOT NULL DEFAULT 'DRAFT'", "created_at TEXT NOT NULL", "updated_at TEXT NOT NULL",
          "sent_at TEXT", "resolution_note TEXT"},
         {}},
        {"feedback_attachments",
         {"id TEXT PK1", "feedback_id TEXT NOT NULL", "file_path TEXT NOT NULL", "file_type TEXT",
          "created_at TEXT NOT NULL"},
         {}},
        {"content_changelog",
         {"id TEXT PK1", "pack_version TEXT NOT NULL", "item_type TEXT NOT NULL", "stable_key TEXT", "doc_code TEXT",
          "summary_vi TEXT NOT NULL", "detail_vi TEXT", "created_at TEXT NOT NULL"},
         {}},
        {"content_import_log",
         {"id TEXT PK1", "pack_path TEXT", "pack_version TEXT NOT NULL", "imported_at TEXT NOT NULL",
          "report_count INTEGER", "regulation_count INTEGER", "success INTEGER NOT NULL DEFAULT 1"},
         {}},
        {"templates",
         {"id TEXT PK1", "code TEXT NOT NULL", "name_vi TEXT NOT NULL", "name_en TEXT", "category TEXT NOT NULL",
          "description TEXT", "template_level TEXT NOT NULL", "template_type TEXT NOT NULL",
          "language TEXT NOT NULL DEFAULT 'vi'", "version_label TEXT NOT NULL DEFAULT '1.0'",
          "file_path TEXT NOT NULL", "preview_path TEXT", "library_id TEXT", "owner_company_id TEXT",
          "replaces_code TEXT", "is_locked INTEGER NOT NULL DEFAULT 0", "created_at TEXT NOT NULL",
          "updated_at TEXT NOT NULL"},
         {}},
        {"requirement_templates",
         {"requirement_id TEXT NOT NULL PK1", "template_id TEXT NOT NULL PK2", "sort_order INTEGER NOT NULL DEFAULT 0",
          "is_primary INTEGER NOT NULL DEFAULT 0", "notes TEXT"},
         {}},
        {"evidence_audit_log",
         {"id TEXT PK1", "evidence_id TEXT NOT NULL", "response_id TEXT NOT NULL", "session_id TEXT NOT NULL",
          "action TEXT NOT NULL", "detail TEXT", "created_at TEXT NOT NULL"},
         {}},
        {"evidence_bundles",
         {"id TEXT PK1", "response_id TEXT NOT NULL", "name TEXT NOT NULL", "template_id TEXT",
          "created_at TEXT NOT NULL"},
         {}},
        {"evidence_bundle_templates",
         {"id TEXT PK1", "framework_id TEXT NOT NULL", "category_code TEXT", "name TEXT NOT NULL",
          "slots_json TEXT NOT NULL DEFAULT '[]'"},
         {}},
        {"requirement_resources",
         {"id TEXT PK1", "stable_key TEXT NOT NULL", "kind TEXT NOT NULL", "title_vi TEXT NOT NULL", "ref_code TEXT",
          "template_id TEXT", "payload_json TEXT", "sort_order INTEGER NOT NULL DEFAULT 0"},
         {}},
        {"session_snapshots",
         {"id TEXT PK1", "session_id TEXT NOT NULL", "created_at TEXT NOT NULL", "file_path TEXT NOT NULL"},
         {}},
        {"construction_findings",
         {"id TEXT PK1", "session_id TEXT NOT NULL", "response_id TEXT NOT NULL", "stable_key TEXT NOT NULL",
          "response_value TEXT NOT NULL", "status TEXT NOT NULL DEFAULT 'OPEN'", "notes TEXT",
          "created_at TEXT NOT NULL", "updated_at TEXT NOT NULL", "campaign_id TEXT", "origin_session_id TEXT",
          "closed_in_session_id TEXT"},
         {"session_id,stable_key"}},
        {"construction_actions",
         {"id TEXT PK1", "finding_id TEXT NOT NULL", "session_id TEXT NOT NULL", "assignee TEXT", "due_date TEXT",
          "priority TEXT", "status TEXT NOT NULL DEFAULT 'OPEN'", "notes TEXT", "created_at TEXT NOT NULL",
          "updated_at TEXT NOT NULL"},
         {"finding_id"}},
        {"programs",
         {"id TEXT PK1", "name TEXT NOT NULL", "code TEXT", "framework_scope TEXT", "owner TEXT",
          "main_contractor TEXT", "site_label TEXT", "status TEXT NOT NULL DEFAULT 'ACTIVE'", "metadata_json TEXT",
          "created_at TEXT NOT NULL", "updated_at TEXT NOT NULL", "current_stage TEXT", "progress_pct REAL",
          "total_assessments INTEGER"},
         {}},
        {"campaigns",
         {"id TEXT PK1", "program_id TEXT NOT NULL", "name TEXT NOT NULL", "period_label TEXT NOT NULL",
          "framework_id TEXT", "status TEXT NOT NULL DEFAULT 'OPEN'", "created_at TEXT NOT NULL",
          "updated_at TEXT NOT NULL", "closed_at TEXT", "objective TEXT", "construction_stage TEXT"},
         {}},
        {"findings",
         {"id TEXT PK1", "session_id TEXT NOT NULL", "response_id TEXT NOT NULL", "stable_key TEXT NOT NULL",
          "response_value TEXT NOT NULL", "status TEXT NOT NULL DEFAULT 'OPEN'", "severity TEXT", "notes TEXT",
          "campaign_id TEXT", "origin_session_id TEXT", "closed_in_session_id TEXT", "created_at TEXT NOT NULL",
          "updated_at TEXT NOT NULL"},
         {"session_id,stable_key"}},
        {"actions",
         {"id TEXT PK1", "finding_id TEXT NOT NULL", "session_id TEXT NOT NULL", "assignee TEXT", "due_date TEXT",
          "priority TEXT", "status TEXT NOT NULL DEFAULT 'OPEN'", "notes TEXT", "created_at TEXT NOT NULL",
          "updated_at TEXT NOT NULL"},
         {}},
    };
    return tables;
}

// By name; none is UNIQUE.
inline const std::vector<std::string>& expected_indexes() {
    static const std::vector<std::string> indexes = {
        "idx_actions_finding ON actions(finding_id)",
        "idx_actions_session ON actions(session_id)",
        "idx_campaigns_program ON campaigns(program_id)",
        "idx_construction_actions_session ON construction_actions(session_id)",
        "idx_construction_findings_campaign ON construction_findings(campaign_id)",
        "idx_construction_findings_session ON construction_findings(session_id)",
        "idx_findings_campaign ON findings(campaign_id)",
        "idx_findings_session ON findings(session_id)",
        "idx_programs_code ON programs(code)",
        "idx_req_resources_stable ON requirement_resources(stable_key)",
        "idx_req_templates_req ON requirement_templates(requirement_id)",
        "idx_requirements_library ON requirements(library_id)",
        "idx_requirements_stable ON requirements(stable_key)",
        "idx_responses_session_response ON responses(session_id,response)",
        "idx_session_snapshots_session ON session_snapshots(session_id)",
        "idx_sessions_campaign ON sessions(campaign_id)",
        "idx_sessions_framework ON sessions(framework_id)",
        "idx_sessions_program ON sessions(program_id)",
        "idx_sessions_updated_at ON sessions(updated_at)",
        "idx_templates_code_lib ON templates(code,library_id)",
    };
    return indexes;
}

inline const std::vector<std::string>& expected_foreign_keys() {
    static const std::vector<std::string> keys = {"campaigns.program_id -> programs.id NO ACTION/NO ACTION"};
    return keys;
}

// Compares a database with the shape above, table by table.
inline void expect_expected_schema(const db::Db& conn) {
    std::vector<std::string> names;
    for (const auto& t : expected_tables()) names.push_back(t.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(table_names(conn), names);
    for (const auto& t : expected_tables()) {
        EXPECT_EQ(column_shapes(conn, t.name), t.columns) << t.name;
        EXPECT_EQ(unique_constraints(conn, t.name), t.uniques) << t.name;
    }
    EXPECT_EQ(named_indexes(conn), expected_indexes());
    EXPECT_EQ(foreign_keys(conn), expected_foreign_keys());
}

}  // namespace kestrova::testing
