// Commands of the requirement libraries: official libraries, listing, cloning,
// editing, regulations and the library as a catalog document.
#include "commands/command_table.h"
#include "commands/record_args.h"
#include "commands/replies.h"
#include "library/active_library.h"
#include "library/library_clone.h"
#include "library/library_document.h"
#include "library/library_editing.h"
#include "library/library_lookup.h"
#include "library/library_reseed.h"
#include "library/library_store.h"
#include "library/official_library.h"
#include "library/regulations.h"
#include "templates/template_seeding.h"

namespace kestrova::commands {
namespace {

Result<std::string> reply_id(Result<std::optional<std::string>> r) {
    if (!r) return r.take_error();
    return reply_opt_text(*r);
}

Result<std::string> ensure_official_library(const Args& a, CommandContext& ctx) {
    auto library = library::ensure_official_library(*ctx.db, ctx.services, a.text(0));
    // Seeded once the library exists; a failed seeding does not change the reply.
    if (library) (void)templates::seed_official_templates(*ctx.db, ctx.services);
    return reply(std::move(library));
}

Result<std::string> ensure_framework_library(const Args& a, CommandContext& ctx) {
    return reply(library::ensure_framework_library(*ctx.db, ctx.services, a.text(0), a.text(1)));
}

Result<std::string> get_library_for_framework(const Args& a, CommandContext& ctx) {
    return reply_id(library::official_library_for_framework(*ctx.db, a.text(0)));
}

Result<std::string> reseed_official_library(const Args& a, CommandContext& ctx) {
    return reply(library::reseed_official_library(*ctx.db, ctx.services, a.text(0)));
}

Result<std::string> list_libraries(const Args&, CommandContext& ctx) {
    return reply_list(library::list_library_rows(*ctx.db));
}

Result<std::string> get_library(const Args& a, CommandContext& ctx) {
    auto library = library::get_library(*ctx.db, a.text(0));
    if (!library) return library.take_error();
    if (!*library) return reply_null();
    return json::compact(**library);
}

Result<std::string> get_active_library_id(const Args&, CommandContext& ctx) {
    return reply_id(library::resolve_active_library(*ctx.db));
}

Result<std::string> set_active_library(const Args& a, CommandContext& ctx) {
    KV_TRY(library::set_active_library(*ctx.db, a.text(0)));
    return reply_null();
}

Result<std::string> clone_official_library(const Args& a, CommandContext& ctx) {
    return reply(library::clone_official_library(*ctx.db, ctx.services, record_arg_value<library::CloneLibraryInput>(a, 0)));
}

Result<std::string> load_library_catalog(const Args& a, CommandContext& ctx) {
    auto text = library::library_to_catalog_json(*ctx.db, a.text(0));
    if (!text) return text.take_error();
    return reply_text(*text);
}

Result<std::string> list_library_modules(const Args& a, CommandContext& ctx) {
    return reply_list(library::list_module_rows(*ctx.db, a.text(0)));
}

Result<std::string> list_library_requirements(const Args& a, CommandContext& ctx) {
    return reply_list(library::list_requirement_rows(*ctx.db, a.text(0), a.boolean(1)));
}

Result<std::string> add_custom_requirement(const Args& a, CommandContext& ctx) {
    return reply(
        library::add_custom_requirement(*ctx.db, ctx.services, record_arg_value<library::CustomRequirementInput>(a, 0)));
}

Result<std::string> update_requirement(const Args& a, CommandContext& ctx) {
    return reply(library::update_requirement(*ctx.db, record_arg_value<library::UpdateRequirementInput>(a, 0)));
}

Result<std::string> list_regulations(const Args& a, CommandContext& ctx) {
    return reply_list(library::list_regulations(*ctx.db, a.opt_text(0)));
}

Result<std::string> regulation_count(const Args&, CommandContext& ctx) {
    auto count = library::regulation_count(*ctx.db);
    if (!count) return count.take_error();
    return std::to_string(*count);
}

Result<std::string> add_library_module(const Args& a, CommandContext& ctx) {
    return reply(library::add_library_module(*ctx.db, ctx.services, record_arg_value<library::AddModuleInput>(a, 0)));
}

Result<std::string> reorder_requirements(const Args& a, CommandContext& ctx) {
    KV_TRY(library::reorder_requirements(*ctx.db, record_arg_value<library::ReorderInput>(a, 0)));
    return reply_null();
}

Result<std::string> update_library_meta(const Args& a, CommandContext& ctx) {
    return reply(library::update_library_meta(*ctx.db, record_arg_value<library::UpdateLibraryMetaInput>(a, 0)));
}

FieldSpec text(std::string_view key) { return FieldSpec{key, Kind::Text}; }

}  // namespace

std::vector<CommandEntry> library_commands() {
    return {
        {"cmd_ensure_official_library", {text("catalogJson")}, true, ensure_official_library},
        {"cmd_ensure_framework_library", {text("frameworkId"), text("catalogJson")}, true, ensure_framework_library},
        {"cmd_get_library_for_framework", {text("frameworkId")}, true, get_library_for_framework},
        {"cmd_reseed_official_library", {text("catalogJson")}, true, reseed_official_library},
        {"cmd_list_libraries", {}, true, list_libraries},
        {"cmd_get_library", {text("id")}, true, get_library},
        {"cmd_get_active_library_id", {}, true, get_active_library_id},
        {"cmd_set_active_library", {text("libraryId")}, true, set_active_library},
        {"cmd_clone_official_library", {record_arg<library::CloneLibraryInput>("input")}, true, clone_official_library},
        {"cmd_load_library_catalog", {text("libraryId")}, true, load_library_catalog},
        {"cmd_list_library_modules", {text("libraryId")}, true, list_library_modules},
        {"cmd_list_library_requirements",
         {text("libraryId"), FieldSpec{"includeDeleted", Kind::Bool}},
         true,
         list_library_requirements},
        {"cmd_add_custom_requirement", {record_arg<library::CustomRequirementInput>("input")}, true, add_custom_requirement},
        {"cmd_update_requirement", {record_arg<library::UpdateRequirementInput>("input")}, true, update_requirement},
        {"cmd_list_regulations", {FieldSpec{"query", Kind::Text, Presence::Optional}}, true, list_regulations},
        {"cmd_regulation_count", {}, true, regulation_count},
        {"cmd_add_library_module", {record_arg<library::AddModuleInput>("input")}, true, add_library_module},
        {"cmd_reorder_requirements", {record_arg<library::ReorderInput>("input")}, true, reorder_requirements},
        {"cmd_update_library_meta", {record_arg<library::UpdateLibraryMetaInput>("input")}, true, update_library_meta},
    };
}

}  // namespace kestrova::commands
