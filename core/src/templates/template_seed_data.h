#pragma once
// The built-in seed content: the three reference templates with their two links,
// and the links of the ZEL audit checklist to official templates by code.
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::templates {

struct ReferenceTemplate {
    std::string_view code;
    std::string_view name_vi;
    std::string_view category;
    std::string_view template_level;
    std::string_view template_type;
    // Under the official templates folder, "/" as separator.
    std::string_view relative_path;
    // UTF-8, every line ending with a line feed.
    std::string_view content;
};

// A requirement's stable key and template codes in order of position.
struct TemplateSeedLink {
    std::string stable_key;
    std::vector<std::string_view> codes;
};

const std::vector<ReferenceTemplate>& reference_templates();
const std::vector<TemplateSeedLink>& reference_template_links();
// 134 links, by section in checklist order, within a section by number.
const std::vector<TemplateSeedLink>& zel_audit_template_links();

}  // namespace kestrova::templates
