#include "library/library_store.h"

#include "library/catalog_reader.h"
#include "database/record_columns.h"
#include "library/column_reader.h"

namespace kestrova::library {
namespace {

// The fields of LibraryRow in order, the count of live requirements last.
constexpr const char* kLibraryColumns =
    "SELECT id, lib_type, name, parent_library_id, version_label, site_label, description, is_locked, created_at, "
    "(SELECT COUNT(*) FROM requirements r WHERE r.library_id = libraries.id AND r.is_deleted = 0) "
    "FROM libraries ";

constexpr const char* kRequirementColumns =
    "SELECT id, library_id, module_id, stable_key, parent_requirement_id, title_vi, category_code, sheet_name, "
    "section_type, sequence_no, applicable_to, frequency, legal_refs_json, legal_citation_json, form_template, "
    "recipient, retention, notes, weight, risk_category, sop_ref, is_custom, is_deleted, is_locked, sort_order "
    "FROM requirements ";

Result<LibraryRow> library_from_row(const db::Stmt& stmt) { return db::read_fields<LibraryRow>(stmt); }

Result<Requirement> requirement_from_row(const db::Stmt& stmt) {
    ColumnReader c(stmt);
    Requirement r;
    r.id = c.text();
    r.library_id = c.text();
    r.module_id = c.opt_text();
    r.stable_key = c.text();
    r.parent_requirement_id = c.opt_text();
    r.title_vi = c.text();
    r.category_code = c.text();
    r.sheet_name = c.opt_text();
    r.section_type = c.opt_text();
    r.sequence_no = c.opt_integer();
    r.applicable_to = c.opt_text();
    r.frequency = c.opt_text();
    r.legal_references = parse_string_list_json(c.opt_text());
    r.legal_citation = parse_legal_citation_json(c.opt_text());
    r.form_template = c.opt_text();
    r.recipient = c.opt_text();
    r.retention = c.opt_text();
    r.notes = c.opt_text();
    r.weight = c.opt_integer();
    r.risk_category = c.opt_text();
    r.sop_ref = c.opt_text();
    r.is_custom = c.flag();
    r.is_deleted = c.flag();
    r.is_locked = c.flag();
    r.sort_order = c.integer();
    KV_TRY(c.status());
    return r;
}

template <typename T>
Result<std::vector<T>> read_all(db::Stmt& stmt, Result<T> (*from_row)(const db::Stmt&)) {
    std::vector<T> out;
    while (true) {
        auto row = stmt.step();
        if (!row) return row.take_error();
        if (!*row) return out;
        auto item = from_row(stmt);
        if (!item) return item.take_error();
        out.push_back(std::move(*item));
    }
}

Result<LibraryModule> module_from_row(const db::Stmt& stmt) { return db::read_fields<LibraryModule>(stmt); }

}  // namespace

Result<std::optional<LibraryRow>> get_library(const db::Db& db, std::string_view id) {
    auto stmt = db::Stmt::prepare(db, std::string(kLibraryColumns) + "WHERE id = ?1");
    if (!stmt) return stmt.take_error();
    stmt->bind(1, id);
    auto row = stmt->step();
    if (!row) return row.take_error();
    if (!*row) return std::optional<LibraryRow>{};
    KV_ASSIGN(auto library, library_from_row(*stmt));
    return std::optional<LibraryRow>(std::move(library));
}

Result<int64_t> count_library_requirements(const db::Db& db, std::string_view library_id) {
    auto stmt = db::Stmt::prepare(db, "SELECT COUNT(*) FROM requirements WHERE library_id = ?1 AND is_deleted = 0");
    if (!stmt) return stmt.take_error();
    stmt->bind(1, library_id);
    auto row = stmt->step();
    if (!row) return row.take_error();
    return stmt->integer(0);
}

Result<std::vector<LibraryRow>> list_library_rows(const db::Db& db) {
    auto stmt = db::Stmt::prepare(db, std::string(kLibraryColumns) + "ORDER BY lib_type ASC, created_at ASC");
    if (!stmt) return stmt.take_error();
    return read_all(*stmt, library_from_row);
}

Result<std::optional<std::string>> library_framework(const db::Db& db, std::string_view library_id) {
    return db::query_opt_text(db, "SELECT framework_id FROM libraries WHERE id = ?1", library_id);
}

Result<std::vector<LibraryModule>> list_module_rows(const db::Db& db, std::string_view library_id) {
    auto stmt = db::Stmt::prepare(db,
                                  "SELECT " + db::column_list<LibraryModule>() +
                                      " FROM library_modules WHERE library_id = ?1 ORDER BY sort_order");
    if (!stmt) return stmt.take_error();
    stmt->bind(1, library_id);
    return read_all(*stmt, module_from_row);
}

Result<std::vector<Requirement>> list_requirement_rows(const db::Db& db, std::string_view library_id,
                                                       bool include_deleted) {
    auto stmt = db::Stmt::prepare(db, std::string(kRequirementColumns) +
                                          (include_deleted ? "WHERE library_id = ?1 ORDER BY sort_order, sequence_no"
                                                           : "WHERE library_id = ?1 AND is_deleted = 0 "
                                                             "ORDER BY sort_order, sequence_no"));
    if (!stmt) return stmt.take_error();
    stmt->bind(1, library_id);
    return read_all(*stmt, requirement_from_row);
}

Result<std::optional<Requirement>> find_requirement(const db::Db& db, std::string_view id) {
    auto stmt = db::Stmt::prepare(db, std::string(kRequirementColumns) + "WHERE id = ?1");
    if (!stmt) return stmt.take_error();
    stmt->bind(1, id);
    auto row = stmt->step();
    if (!row) return row.take_error();
    if (!*row) return std::optional<Requirement>{};
    auto r = requirement_from_row(*stmt);
    if (!r) return r.take_error();
    return std::optional<Requirement>(std::move(*r));
}

}  // namespace kestrova::library
