#pragma once
// Which library serves a framework, and which one is active. Reads only.
#include <optional>
#include <string>
#include <string_view>

#include "database/sqlite.h"
#include "base/result.h"

namespace kestrova::library {

// The library registered under the framework's key, or else the framework's
// oldest official library; an unknown framework is refused with
// "Framework không hỗ trợ: " + id.
Result<std::optional<std::string>> official_library_for_framework(const db::Db& db, std::string_view framework_id);

// active_library_id when it names a library, or else official_library_id as it stands.
Result<std::optional<std::string>> resolve_active_library(const db::Db& db);

}  // namespace kestrova::library
