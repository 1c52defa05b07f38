#pragma once
// Writes a read catalog document into a library: its categories as modules,
// its reports as requirements, and their regulation links.
#include <string>
#include <string_view>
#include <unordered_map>

#include "database/sqlite.h"
#include "base/result.h"
#include "base/services.h"
#include "library/catalog.h"

namespace kestrova::library {

struct ImportOptions {
    // The requirements' lock flag.
    bool locked = false;
    // Requirement ids to keep, by stable key (a reseed keeps the ids of the keys that survive it).
    const std::unordered_map<std::string, std::string>* kept_ids = nullptr;
};

// Runs on the caller's transaction. Modules the library already has are reused
// by code; the first report of a stable key wins; a stable key the library
// already holds keeps its row; link failures are ignored.
Status import_catalog_into_library(const db::Db& db, const Services& services, std::string_view library_id,
                                   const ReportCatalog& doc, const ImportOptions& options);

}  // namespace kestrova::library
