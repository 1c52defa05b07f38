#pragma once
// The history of pack imports: one row per successful import, never read.
#include <cstdint>
#include <optional>
#include <string_view>

#include "database/sqlite.h"
#include "base/result.h"
#include "base/services.h"

namespace kestrova::pack {

Status insert_import_log(const db::Db& db, const Services& services, std::string_view pack_path,
                         std::string_view pack_version, std::optional<int64_t> report_count,
                         std::optional<int64_t> regulation_count);

}  // namespace kestrova::pack
