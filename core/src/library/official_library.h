#pragma once
// Official libraries: ensured at every start from the embedded catalogs.
#include <string_view>

#include "database/sqlite.h"
#include "base/result.h"
#include "base/services.h"
#include "library/library_records.h"

namespace kestrova::library {

// The name of the official VN_LAW library built by ensure_official_library and the reseed.
inline constexpr const char* kOfficialVnLawName = "Official ZEL Library — Ostrel";

// The registered VN_LAW library (its catalog text then unread), else the oldest
// official library of VN_LAW or no framework (adopted), else a new one.
Result<LibraryRow> ensure_official_library(const db::Db& db, const Services& services, std::string_view catalog_json);

// The framework's official library, created when missing; a construction
// framework's references and version label are refreshed from the catalog, and
// a library without live requirements is filled.
Result<LibraryRow> ensure_framework_library(const db::Db& db, const Services& services, std::string_view framework_id,
                                            std::string_view catalog_json);

}  // namespace kestrova::library
