#pragma once
// Importing a catalog pack: checked whole, then its files, the official library,
// its changelog and one import-log row.
#include <cstdint>
#include <string>

#include "base/record.h"
#include "base/result.h"
#include "database/sqlite.h"
#include "base/services.h"

namespace kestrova::pack {

struct PackImportResult {
    std::string message;
    std::string pack_version;
    int64_t changelog_count = 0;
};

constexpr auto describe(record::Tag<PackImportResult>) {
    using record::field;
    using R = PackImportResult;
    return record::Description{"PackImportResult",
                               std::tuple{field("message", &R::message), field("pack_version", &R::pack_version),
                                          field("changelog_count", &R::changelog_count)}};
}

// Every entry is read, parsed and checked before anything is written; a catalog
// without requirements is refused. The files are then staged under temporary names,
// the official library is rebuilt and the changelog and import-log rows written in one
// transaction, and only then are the files put in place; a refused rebuild leaves the
// files as they were, and a crash leaves the pack wholly applied or not at all.
Result<PackImportResult> import_catalog_pack(const db::Db& db, const Services& services, const std::string& path);

}  // namespace kestrova::pack
