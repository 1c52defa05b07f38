#include "library/library_build.h"

#include "database/clock.h"
#include "database/settings.h"
#include "library/catalog_import.h"
#include "library/catalog_reader.h"
#include "library/library_store.h"

namespace kestrova::library {
namespace {

Status insert_library(const db::Db& db, const std::string& id, const std::string& created_at,
                      const std::string& framework, const ReportCatalog& doc, const NewLibrary& library) {
    auto stmt = db::Stmt::prepare(db,
                                  "INSERT INTO libraries (id, lib_type, name, parent_library_id, version_label, "
                                  "site_label, description, is_locked, created_at, framework_id) "
                                  "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    if (!stmt) return stmt.take_error();
    stmt->bind(1, id).bind(2, library.lib_type).bind(3, library.name).bind(4, library.parent_library_id);
    stmt->bind(5, doc.version.version_label).bind(6, library.site_label).bind(7, library.description);
    stmt->bind(8, library.is_locked).bind(9, created_at).bind(10, framework);
    auto ran = stmt->run();
    if (!ran) return ran.take_error();
    return {};
}

// A framework without a settings key registers nothing.
Status register_official(const db::Db& db, const std::string& id, const std::string& framework) {
    auto key = database::official_library_key(framework);
    if (!key) return {};
    KV_TRY(database::set_setting(db, *key, id));
    if (framework != "VN_LAW") return {};
    auto active = database::get_setting(db, database::settings::kActiveLibraryId);
    if (!active) return active.take_error();
    if (*active) return {};
    return database::set_setting(db, database::settings::kActiveLibraryId, id);
}

}  // namespace

Result<LibraryRow> create_library_from_catalog(const db::Db& db, const Services& services,
                                               std::string_view catalog_json, const NewLibrary& library) {
    auto doc = parse_report_catalog(catalog_json);
    if (!doc) return doc.take_error();
    return create_library_from_document(db, services, *doc, library);
}

Result<LibraryRow> create_library_from_document(const db::Db& db, const Services& services, const ReportCatalog& doc,
                                                const NewLibrary& library) {
    std::string framework = catalog_framework(doc);
    std::string created_at = database::now_rfc3339(services.now());
    std::string id = services.new_id();

    auto tx = db::Tx::begin(db);
    if (!tx) return tx.take_error();
    KV_TRY(insert_library(db, id, created_at, framework, doc, library));
    KV_TRY(import_catalog_into_library(db, services, id, doc, ImportOptions{library.is_locked}));
    if (library.lib_type == "OFFICIAL") KV_TRY(register_official(db, id, framework));
    auto row = get_library(db, id);
    if (!row) return row.take_error();
    if (!*row) return error("Lỗi tạo thư viện.");
    KV_TRY(tx->commit());
    return std::move(**row);
}

}  // namespace kestrova::library
