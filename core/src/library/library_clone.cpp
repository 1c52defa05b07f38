#include "library/library_clone.h"

#include "database/settings.h"
#include "library/library_build.h"
#include "library/library_document.h"

namespace kestrova::library {

Result<LibraryRow> clone_official_library(const db::Db& db, const Services& services, const CloneLibraryInput& input) {
    auto official = database::get_setting(db, database::settings::kOfficialLibraryId);
    if (!official) return official.take_error();
    if (!*official) return error("Chưa có Official Library — import catalog trước.");
    auto doc = library_to_catalog(db, **official);
    if (!doc) return doc.take_error();
    NewLibrary copy{"COMPANY", input.name, **official, false, input.site_label, input.description};
    return create_library_from_document(db, services, *doc, copy);
}

}  // namespace kestrova::library
