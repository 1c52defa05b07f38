// Commands of the requirement libraries: official libraries, listing, cloning,
// editing, regulations and the library as a catalog document.
#include "commands/command_table.h"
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

struct FrameworkCatalogArgs {
    std::string framework_id;
    std::string catalog_json;
};

constexpr auto describe(record::Tag<FrameworkCatalogArgs>) {
    using record::field;
    using A = FrameworkCatalogArgs;
    return record::Description{"FrameworkCatalogArgs", std::tuple{field("frameworkId", &A::framework_id),
                                                                  field("catalogJson", &A::catalog_json)}};
}

struct RequirementListArgs {
    std::string library_id;
    bool include_deleted = false;
};

constexpr auto describe(record::Tag<RequirementListArgs>) {
    using record::field;
    using A = RequirementListArgs;
    return record::Description{"RequirementListArgs", std::tuple{field("libraryId", &A::library_id),
                                                                 field("includeDeleted", &A::include_deleted)}};
}

struct RegulationQueryArgs {
    std::optional<std::string> query;
};

constexpr auto describe(record::Tag<RegulationQueryArgs>) {
    return record::Description{"RegulationQueryArgs",
                               std::tuple{record::field("query", &RegulationQueryArgs::query, record::Optional)}};
}

Result<std::string> ensure_official_library(const TextArg<"catalogJson">& a, CommandContext& ctx) {
    auto library = library::ensure_official_library(*ctx.db, ctx.services, a.text);
    // Seeded once the library exists; a failed seeding does not change the reply.
    if (library) (void)templates::seed_official_templates(*ctx.db, ctx.services);
    return reply(std::move(library));
}

Result<std::string> ensure_framework_library(const FrameworkCatalogArgs& a, CommandContext& ctx) {
    return reply(library::ensure_framework_library(*ctx.db, ctx.services, a.framework_id, a.catalog_json));
}

Result<std::string> get_library_for_framework(const TextArg<"frameworkId">& a, CommandContext& ctx) {
    return reply_opt_text(library::official_library_for_framework(*ctx.db, a.text));
}

Result<std::string> reseed_official_library(const TextArg<"catalogJson">& a, CommandContext& ctx) {
    return reply(library::reseed_official_library(*ctx.db, ctx.services, a.text));
}

Result<std::string> list_libraries(CommandContext& ctx) { return reply_list(library::list_library_rows(*ctx.db)); }

Result<std::string> get_library(const TextArg<"id">& a, CommandContext& ctx) {
    return reply_opt(library::get_library(*ctx.db, a.text));
}

Result<std::string> get_active_library_id(CommandContext& ctx) {
    return reply_opt_text(library::resolve_active_library(*ctx.db));
}

Result<std::string> set_active_library(const TextArg<"libraryId">& a, CommandContext& ctx) {
    return reply_status(library::set_active_library(*ctx.db, a.text));
}

Result<std::string> clone_official_library(const InputArg<library::CloneLibraryInput>& a, CommandContext& ctx) {
    return reply(library::clone_official_library(*ctx.db, ctx.services, a.input));
}

Result<std::string> load_library_catalog(const TextArg<"libraryId">& a, CommandContext& ctx) {
    KV_ASSIGN(auto text, library::library_to_catalog_json(*ctx.db, a.text));
    return reply_text(text);
}

Result<std::string> list_library_modules(const TextArg<"libraryId">& a, CommandContext& ctx) {
    return reply_list(library::list_module_rows(*ctx.db, a.text));
}

Result<std::string> list_library_requirements(const RequirementListArgs& a, CommandContext& ctx) {
    return reply_list(library::list_requirement_rows(*ctx.db, a.library_id, a.include_deleted));
}

Result<std::string> add_custom_requirement(const InputArg<library::CustomRequirementInput>& a, CommandContext& ctx) {
    return reply(library::add_custom_requirement(*ctx.db, ctx.services, a.input));
}

Result<std::string> update_requirement(const InputArg<library::UpdateRequirementInput>& a, CommandContext& ctx) {
    return reply(library::update_requirement(*ctx.db, a.input));
}

Result<std::string> list_regulations(const RegulationQueryArgs& a, CommandContext& ctx) {
    return reply_list(library::list_regulations(*ctx.db, a.query));
}

Result<std::string> regulation_count(CommandContext& ctx) {
    auto count = library::regulation_count(*ctx.db);
    if (!count) return count.take_error();
    return std::to_string(*count);
}

Result<std::string> add_library_module(const InputArg<library::AddModuleInput>& a, CommandContext& ctx) {
    return reply(library::add_library_module(*ctx.db, ctx.services, a.input));
}

Result<std::string> reorder_requirements(const InputArg<library::ReorderInput>& a, CommandContext& ctx) {
    return reply_status(library::reorder_requirements(*ctx.db, a.input));
}

Result<std::string> update_library_meta(const InputArg<library::UpdateLibraryMetaInput>& a, CommandContext& ctx) {
    return reply(library::update_library_meta(*ctx.db, a.input));
}

}  // namespace

std::vector<CommandEntry> library_commands() {
    return {
        command("cmd_ensure_official_library", Store::Opens, ensure_official_library),
        command("cmd_ensure_framework_library", Store::Opens, ensure_framework_library),
        command("cmd_get_library_for_framework", Store::Opens, get_library_for_framework),
        command("cmd_reseed_official_library", Store::Opens, reseed_official_library),
        command("cmd_list_libraries", Store::Opens, list_libraries),
        command("cmd_get_library", Store::Opens, get_library),
        command("cmd_get_active_library_id", Store::Opens, get_active_library_id),
        command("cmd_set_active_library", Store::Opens, set_active_library),
        command("cmd_clone_official_library", Store::Opens, clone_official_library),
        command("cmd_load_library_catalog", Store::Opens, load_library_catalog),
        command("cmd_list_library_modules", Store::Opens, list_library_modules),
        command("cmd_list_library_requirements", Store::Opens, list_library_requirements),
        command("cmd_add_custom_requirement", Store::Opens, add_custom_requirement),
        command("cmd_update_requirement", Store::Opens, update_requirement),
        command("cmd_list_regulations", Store::Opens, list_regulations),
        command("cmd_regulation_count", Store::Opens, regulation_count),
        command("cmd_add_library_module", Store::Opens, add_library_module),
        command("cmd_reorder_requirements", Store::Opens, reorder_requirements),
        command("cmd_update_library_meta", Store::Opens, update_library_meta),
    };
}

}  // namespace kestrova::commands
