#pragma once
// The stored resources of stable keys and their listing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/sqlite.h"
#include "base/result.h"
#include "base/services.h"
#include "templates/resource_record.h"

namespace kestrova::templates {

struct NewResource {
    std::string_view stable_key;
    std::string_view kind;
    std::string_view title_vi;
    std::optional<std::string> ref_code;
    std::optional<std::string> template_id;
    int64_t sort_order = 0;
};

Status insert_resource(const db::Db& db, const Services& services, const NewResource& r);

// Stores nothing when the key already has a resource of this kind and reference
// (a null reference matching a null one) or, for TEMPLATE, of this template.
Status insert_resource_if_absent(const db::Db& db, const Services& services, const NewResource& r);

// The stored resources of the key merged with entries of its linked templates, by
// kind rank, sort order and title, without repeated dedupe keys.
Result<std::vector<RequirementResource>> list_requirement_resources(const db::Db& db, std::string_view stable_key);

}  // namespace kestrova::templates
