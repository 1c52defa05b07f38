#pragma once
// The argument records of the library editing commands.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commands/args.h"

namespace kestrova::library {

struct AddModuleInput {
    std::string library_id;
    std::string code;
    std::string name_vi;
    std::optional<std::string> name_en;
};

struct CustomRequirementInput {
    std::string library_id;
    std::string module_code;
    std::string title_vi;
    std::optional<std::string> applicable_to;
    std::optional<std::string> frequency;
    std::optional<std::string> notes;
    std::optional<std::string> sop_ref;
};

struct UpdateRequirementInput {
    std::string id;
    std::optional<std::string> title_vi;
    std::optional<std::string> applicable_to;
    std::optional<std::string> frequency;
    std::optional<std::string> notes;
    std::optional<std::string> sop_ref;
    std::optional<bool> is_deleted;
    std::optional<int64_t> weight;
    std::optional<std::string> risk_category;
    std::optional<int64_t> sort_order;
};

struct ReorderInput {
    std::string library_id;
    std::vector<std::string> requirement_ids;
};

struct UpdateLibraryMetaInput {
    std::string id;
    std::optional<std::string> name;
    std::optional<std::string> site_label;
    std::optional<std::string> description;
};

const commands::RecordSpec& add_module_input_spec();
const commands::RecordSpec& custom_requirement_input_spec();
const commands::RecordSpec& update_requirement_input_spec();
const commands::RecordSpec& reorder_input_spec();
const commands::RecordSpec& update_library_meta_input_spec();

// From the normalised fields that read_record gives.
AddModuleInput add_module_input(const json::Array& f);
CustomRequirementInput custom_requirement_input(const json::Array& f);
UpdateRequirementInput update_requirement_input(const json::Array& f);
ReorderInput reorder_input(const json::Array& f);
UpdateLibraryMetaInput update_library_meta_input(const json::Array& f);

}  // namespace kestrova::library
