#pragma once
// Reads of the library store on the command's open connection.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/sqlite.h"
#include "base/result.h"
#include "library/library_records.h"

namespace kestrova::library {

// The library, none when no library has the id; a failed count reads as 0.
Result<std::optional<LibraryRow>> get_library(const db::Db& db, std::string_view id);
Result<int64_t> count_library_requirements(const db::Db& db, std::string_view library_id);
// The libraries, COMPANY before OFFICIAL, each group oldest first; a failed count ends the read.
Result<std::vector<LibraryRow>> list_library_rows(const db::Db& db);
// The library's framework_id, none when NULL or no row.
Result<std::optional<std::string>> library_framework(const db::Db& db, std::string_view library_id);

// Ordered by sort_order.
Result<std::vector<LibraryModule>> list_module_rows(const db::Db& db, std::string_view library_id);
// Ordered by sort_order, then sequence_no; deleted ones only when asked for.
Result<std::vector<Requirement>> list_requirement_rows(const db::Db& db, std::string_view library_id,
                                                       bool include_deleted);
// One requirement by id, deleted or not; none when no row has the id.
Result<std::optional<Requirement>> find_requirement(const db::Db& db, std::string_view id);

}  // namespace kestrova::library
