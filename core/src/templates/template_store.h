#pragma once
// Reads of the form templates and their links to requirement rows.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/sqlite.h"
#include "base/result.h"
#include "templates/template_record.h"

namespace kestrova::templates {

// The template of that id with sort_order 0, none when no row has it.
Result<std::optional<Template>> get_template(const db::Db& db, std::string_view id);

// The templates linked to one requirement row: COMPANY ones first, then by the
// link's position, then by code.
Result<std::vector<Template>> list_requirement_templates(const db::Db& db, std::string_view requirement_id);

// The company templates of the key's requirement in the active library, then the
// other templates of its requirement in the highest-ranked official library
// (ZEL_AUDIT, then VN_LAW or none, then the rest), without the reference templates
// whose code a listed company template replaces.
Result<std::vector<Template>> templates_for_stable_key(const db::Db& db, std::string_view stable_key);

// The largest link position of the requirement, 0 when it has none.
Result<int64_t> next_template_sort_order(const db::Db& db, std::string_view requirement_id);

// The live requirement row of the stable key in the library, none when there is none.
Result<std::optional<std::string>> find_live_requirement(const db::Db& db, std::string_view library_id,
                                                         std::string_view stable_key);

}  // namespace kestrova::templates
