#include "templates/resource_record.h"

#include <unordered_set>

#include "database/record_columns.h"
#include "library/legal_refs.h"
#include "library/unicode_case.h"

namespace kestrova::templates {

int resource_kind_rank(std::string_view kind) {
    static constexpr std::string_view kRanked[] = {"LAW", "TEMPLATE", "SOP", "GUIDE", "FAQ", "EXAMPLE"};
    for (int rank = 0; rank < 6; ++rank)
        if (kRanked[rank] == kind) return rank;
    return 6;
}

std::string law_code(std::string_view reference) { return library::to_lower(library::reference_link_code(reference)); }

std::string resource_dedupe_key(const RequirementResource& r) {
    if (r.kind == "LAW") return "LAW|" + law_code(r.ref_code ? *r.ref_code : r.title_vi);
    if (r.kind == "TEMPLATE") return "TPL|" + (r.template_id ? *r.template_id : r.id);
    return r.kind + "|" + r.ref_code.value_or("") + "|" + r.title_vi;
}

std::vector<RequirementResource> dedupe_resources(std::vector<RequirementResource> resources) {
    std::unordered_set<std::string> seen;
    std::vector<RequirementResource> kept;
    for (auto& r : resources)
        if (seen.insert(resource_dedupe_key(r)).second) kept.push_back(std::move(r));
    return kept;
}

RequirementResource template_resource_entry(std::string_view stable_key, const Template& t, int64_t sort_order) {
    return RequirementResource{"tpl-" + t.id, std::string(stable_key), "TEMPLATE", t.name_vi, t.code, t.id,
                               sort_order,    t.template_level,        t.file_path};
}

Result<RequirementResource> read_resource_row(const db::Stmt& stmt) {
    return db::read_fields<RequirementResource>(stmt);
}

}  // namespace kestrova::templates
