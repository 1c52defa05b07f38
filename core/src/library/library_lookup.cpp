#include "library/library_lookup.h"

#include "database/settings.h"
#include "library/library_store.h"

namespace kestrova::library {
namespace {

// The setting's value when it names an existing library.
Result<std::optional<std::string>> registered_library(const db::Db& db, std::string_view key) {
    auto id = database::get_setting(db, key);
    if (!id) return id.take_error();
    if (!*id) return std::optional<std::string>{};
    auto library = get_library(db, **id);
    if (!library) return library.take_error();
    if (!*library) return std::optional<std::string>{};
    return *id;
}

}  // namespace

Result<std::optional<std::string>> official_library_for_framework(const db::Db& db, std::string_view framework_id) {
    auto key = database::official_library_key(framework_id);
    if (!key) return key.take_error();
    auto registered = registered_library(db, *key);
    if (!registered || *registered) return registered;
    return db::query_opt_text(db,
                              "SELECT id FROM libraries WHERE lib_type = 'OFFICIAL' AND framework_id = ?1 "
                              "ORDER BY created_at LIMIT 1",
                              framework_id);
}

Result<std::optional<std::string>> resolve_active_library(const db::Db& db) {
    auto active = registered_library(db, database::settings::kActiveLibraryId);
    if (!active || *active) return active;
    return database::get_setting(db, database::settings::kOfficialLibraryId);
}

}  // namespace kestrova::library
