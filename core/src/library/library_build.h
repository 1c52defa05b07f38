#pragma once
// Building a new library from a catalog document, in one transaction.
#include <optional>
#include <string>
#include <string_view>

#include "database/sqlite.h"
#include "base/result.h"
#include "base/services.h"
#include "library/catalog.h"
#include "library/library_records.h"

namespace kestrova::library {

struct NewLibrary {
    std::string lib_type;
    std::string name;
    std::optional<std::string> parent_library_id;
    bool is_locked = false;
    std::optional<std::string> site_label;
    std::optional<std::string> description;
};

// Parses the text, then builds the library (create_library_from_document).
Result<LibraryRow> create_library_from_catalog(const db::Db& db, const Services& services,
                                               std::string_view catalog_json, const NewLibrary& library);

// Inserts the library row, imports the document and, for an OFFICIAL library,
// registers it under its framework's key (and as the active library for VN_LAW
// when none is set); all or nothing.
Result<LibraryRow> create_library_from_document(const db::Db& db, const Services& services, const ReportCatalog& doc,
                                                const NewLibrary& library);

}  // namespace kestrova::library
