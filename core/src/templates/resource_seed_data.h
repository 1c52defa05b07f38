#pragma once
// The built-in knowledge entries and the links between the labour-ethics
// framework and the audit frameworks.
#include <cstdint>
#include <string_view>
#include <vector>

namespace kestrova::templates {

struct KnowledgeEntry {
    std::string_view stable_key;
    std::string_view kind;
    std::string_view title_vi;
    std::string_view ref_code;
    int64_t sort_order;
};

struct CrossLinkTarget {
    std::string_view stable_key;
    std::string_view framework_id;
    std::string_view title_vi;
};

// Every LABOR_ETHIC requirement of the section links to the targets.
struct SectionCrossLink {
    std::string_view labor_section;
    std::vector<CrossLinkTarget> targets;
};

struct ExplicitCrossLink {
    std::string_view from_stable_key;
    std::vector<CrossLinkTarget> targets;
};

// 36 entries: SOP, GUIDE and FAQ for each of twelve stable keys.
const std::vector<KnowledgeEntry>& knowledge_entries();
const std::vector<SectionCrossLink>& section_cross_links();
const std::vector<ExplicitCrossLink>& explicit_cross_links();

}  // namespace kestrova::templates
