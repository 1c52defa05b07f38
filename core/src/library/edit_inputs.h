#pragma once
// The argument records of the library editing commands.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"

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

constexpr auto describe(record::Tag<AddModuleInput>) {
    using record::field;
    using I = AddModuleInput;
    return record::Description{"AddModuleInput",
                               std::tuple{field("library_id", &I::library_id), field("code", &I::code),
                                          field("name_vi", &I::name_vi), field("name_en", &I::name_en, record::Optional)}};
}

constexpr auto describe(record::Tag<CustomRequirementInput>) {
    using record::field;
    using record::Optional;
    using I = CustomRequirementInput;
    return record::Description{
        "CustomRequirementInput",
        std::tuple{field("library_id", &I::library_id), field("module_code", &I::module_code),
                   field("title_vi", &I::title_vi), field("applicable_to", &I::applicable_to, Optional),
                   field("frequency", &I::frequency, Optional), field("notes", &I::notes, Optional),
                   field("sop_ref", &I::sop_ref, Optional)}};
}

constexpr auto describe(record::Tag<UpdateRequirementInput>) {
    using record::field;
    using record::Optional;
    using I = UpdateRequirementInput;
    return record::Description{
        "UpdateRequirementInput",
        std::tuple{field("id", &I::id), field("title_vi", &I::title_vi, Optional),
                   field("applicable_to", &I::applicable_to, Optional), field("frequency", &I::frequency, Optional),
                   field("notes", &I::notes, Optional), field("sop_ref", &I::sop_ref, Optional),
                   field("is_deleted", &I::is_deleted, Optional), field("weight", &I::weight, Optional),
                   field("risk_category", &I::risk_category, Optional), field("sort_order", &I::sort_order, Optional)}};
}

constexpr auto describe(record::Tag<ReorderInput>) {
    using record::field;
    return record::Description{"ReorderInput", std::tuple{field("library_id", &ReorderInput::library_id),
                                                          field("requirement_ids", &ReorderInput::requirement_ids)}};
}

constexpr auto describe(record::Tag<UpdateLibraryMetaInput>) {
    using record::field;
    using record::Optional;
    using I = UpdateLibraryMetaInput;
    return record::Description{"UpdateLibraryMetaInput",
                               std::tuple{field("id", &I::id), field("name", &I::name, Optional),
                                          field("site_label", &I::site_label, Optional),
                                          field("description", &I::description, Optional)}};
}

}  // namespace kestrova::library
