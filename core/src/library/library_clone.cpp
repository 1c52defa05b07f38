#include "library/library_clone.h"

#include "database/settings.h"
#include "library/library_build.h"
#include "library/library_document.h"

namespace kestrova::library {

using commands::FieldSpec;
using commands::Kind;
using commands::Presence;

const commands::RecordSpec& clone_library_input_spec() {
    static const commands::RecordSpec spec{
        "CloneLibraryInput",
        {FieldSpec{"name", Kind::Text}, FieldSpec{"site_label", Kind::Text, Presence::Optional},
         FieldSpec{"description", Kind::Text, Presence::Optional}}};
    return spec;
}

CloneLibraryInput clone_library_input(const json::Array& f) {
    return CloneLibraryInput{f[0].as_string(), commands::opt_text(f[1]), commands::opt_text(f[2])};
}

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
