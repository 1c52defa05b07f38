#pragma once
#include <string_view>

#include "database/sqlite.h"
#include "base/result.h"

namespace kestrova::library {

// Makes any existing library, official or company, the active one; an unknown
// id is refused with "Không tìm thấy thư viện.".
Status set_active_library(const db::Db& db, std::string_view library_id);

}  // namespace kestrova::library
