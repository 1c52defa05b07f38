#include "library/library_store.h"

#include "database/record_columns.h"

namespace kestrova::library {
namespace {

// The fields of LibraryRow in order, the count of live requirements last.
constexpr const char* kLibraryColumns =
    "SELECT id, lib_type, name, parent_library_id, version_label, site_label, description, is_locked, created_at, "
    "(SELECT COUNT(*) FROM requirements r WHERE r.library_id = libraries.id AND r.is_deleted = 0) "
    "FROM libraries ";

const std::string& select_requirements() {
    static const std::string sql = "SELECT " + db::column_list<Requirement>() + " FROM requirements ";
    return sql;
}

Result<LibraryRow> library_from_row(const db::Stmt& stmt) { return db::read_fields<LibraryRow>(stmt); }

Result<Requirement> requirement_from_row(const db::Stmt& stmt) { return db::read_fields<Requirement>(stmt); }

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
    return db::collect_rows(*stmt, library_from_row);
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
    return db::collect_rows(*stmt, module_from_row);
}

Result<std::vector<Requirement>> list_requirement_rows(const db::Db& db, std::string_view library_id,
                                                       bool include_deleted) {
    auto stmt = db::Stmt::prepare(db, select_requirements() +
                                          (include_deleted ? "WHERE library_id = ?1 ORDER BY sort_order, sequence_no"
                                                           : "WHERE library_id = ?1 AND is_deleted = 0 "
                                                             "ORDER BY sort_order, sequence_no"));
    if (!stmt) return stmt.take_error();
    stmt->bind(1, library_id);
    return db::collect_rows(*stmt, requirement_from_row);
}

Result<std::optional<Requirement>> find_requirement(const db::Db& db, std::string_view id) {
    auto stmt = db::Stmt::prepare(db, select_requirements() + "WHERE id = ?1");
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
