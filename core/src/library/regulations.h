#pragma once
// The regulations (cited legal documents) shared by all libraries.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "database/sqlite.h"
#include "base/result.h"
#include "library/library_records.h"

namespace kestrova::library {

// Without a search text (blank counts as none) the first 500 by code. Otherwise
// the first 200 by code whose code or name holds the text: both sides are folded
// by the full Unicode lower case, and "%" and "_" in the text match any run of
// characters and any one character.
Result<std::vector<Regulation>> list_regulations(const db::Db& db, const std::optional<std::string>& query);

Result<int64_t> regulation_count(const db::Db& db);

}  // namespace kestrova::library
