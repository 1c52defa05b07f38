#include "library/edit_inputs.h"

namespace kestrova::library {

using commands::FieldSpec;
using commands::Kind;
using commands::opt_bool;
using commands::opt_int;
using commands::opt_text;
using commands::Presence;

namespace {
constexpr Presence kOptional = Presence::Optional;
}

const commands::RecordSpec& add_module_input_spec() {
    static const commands::RecordSpec spec{
        "AddModuleInput",
        {FieldSpec{"library_id", Kind::Text}, FieldSpec{"code", Kind::Text}, FieldSpec{"name_vi", Kind::Text},
         FieldSpec{"name_en", Kind::Text, kOptional}}};
    return spec;
}

const commands::RecordSpec& custom_requirement_input_spec() {
    static const commands::RecordSpec spec{
        "CustomRequirementInput",
        {FieldSpec{"library_id", Kind::Text}, FieldSpec{"module_code", Kind::Text}, FieldSpec{"title_vi", Kind::Text},
         FieldSpec{"applicable_to", Kind::Text, kOptional}, FieldSpec{"frequency", Kind::Text, kOptional},
         FieldSpec{"notes", Kind::Text, kOptional}, FieldSpec{"sop_ref", Kind::Text, kOptional}}};
    return spec;
}

const commands::RecordSpec& update_requirement_input_spec() {
    static const commands::RecordSpec spec{
        "UpdateRequirementInput",
        {FieldSpec{"id", Kind::Text}, FieldSpec{"title_vi", Kind::Text, kOptional},
         FieldSpec{"applicable_to", Kind::Text, kOptional}, FieldSpec{"frequency", Kind::Text, kOptional},
         FieldSpec{"notes", Kind::Text, kOptional}, FieldSpec{"sop_ref", Kind::Text, kOptional},
         FieldSpec{"is_deleted", Kind::Bool, kOptional}, FieldSpec{"weight", Kind::Int, kOptional},
         FieldSpec{"risk_category", Kind::Text, kOptional}, FieldSpec{"sort_order", Kind::Int, kOptional}}};
    return spec;
}

const commands::RecordSpec& reorder_input_spec() {
    static const commands::RecordSpec spec{
        "ReorderInput", {FieldSpec{"library_id", Kind::Text}, FieldSpec{"requirement_ids", Kind::TextList}}};
    return spec;
}

const commands::RecordSpec& update_library_meta_input_spec() {
    static const commands::RecordSpec spec{
        "UpdateLibraryMetaInput",
        {FieldSpec{"id", Kind::Text}, FieldSpec{"name", Kind::Text, kOptional},
         FieldSpec{"site_label", Kind::Text, kOptional}, FieldSpec{"description", Kind::Text, kOptional}}};
    return spec;
}

AddModuleInput add_module_input(const json::Array& f) {
    return {f[0].as_string(), f[1].as_string(), f[2].as_string(), opt_text(f[3])};
}

CustomRequirementInput custom_requirement_input(const json::Array& f) {
    return {f[0].as_string(), f[1].as_string(), f[2].as_string(), opt_text(f[3]),
            opt_text(f[4]),   opt_text(f[5]),   opt_text(f[6])};
}

UpdateRequirementInput update_requirement_input(const json::Array& f) {
    return {f[0].as_string(), opt_text(f[1]), opt_text(f[2]), opt_text(f[3]), opt_text(f[4]),
            opt_text(f[5]),   opt_bool(f[6]), opt_int(f[7]),  opt_text(f[8]), opt_int(f[9])};
}

ReorderInput reorder_input(const json::Array& f) { return {f[0].as_string(), commands::text_list(f[1])}; }

UpdateLibraryMetaInput update_library_meta_input(const json::Array& f) {
    return {f[0].as_string(), opt_text(f[1]), opt_text(f[2]), opt_text(f[3])};
}

}  // namespace kestrova::library
