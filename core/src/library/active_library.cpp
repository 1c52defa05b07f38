#include "library/active_library.h"

#include "database/settings.h"
#include "library/library_store.h"

namespace kestrova::library {

Status set_active_library(const db::Db& db, std::string_view library_id) {
    auto library = get_library(db, library_id);
    if (!library) return library.take_error();
    if (!*library) return error("Không tìm thấy thư viện.");
    return database::set_setting(db, database::settings::kActiveLibraryId, library_id);
}

}  // namespace kestrova::library
