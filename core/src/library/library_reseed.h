#pragma once
// Rebuilding the official VN_LAW library in place from a new catalog.
#include <string_view>

#include "database/sqlite.h"
#include "base/result.h"
#include "base/services.h"
#include "library/library_records.h"

namespace kestrova::library {

// Creates the library when none is registered. Otherwise replaces its modules,
// requirements and regulation links in one transaction, keeping the id of every
// requirement whose stable key survives; template links of requirements that do
// not survive are removed. A catalog naming another framework is refused.
Result<LibraryRow> reseed_official_library(const db::Db& db, const Services& services, std::string_view catalog_json);

}  // namespace kestrova::library
