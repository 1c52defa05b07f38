#pragma once
// A stored library written back as a catalog document.
#include <string>
#include <string_view>

#include "database/sqlite.h"
#include "base/result.h"
#include "library/catalog.h"

namespace kestrova::library {

// The library's modules and live requirements as a document; an unknown id is
// refused with "Không tìm thấy thư viện.".
Result<ReportCatalog> library_to_catalog(const db::Db& db, std::string_view library_id);
// The same document as compact JSON text.
Result<std::string> library_to_catalog_json(const db::Db& db, std::string_view library_id);

}  // namespace kestrova::library
