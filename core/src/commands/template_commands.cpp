// Commands of the form templates, their seeds and the requirement resources.
#include "commands/command_table.h"
#include "commands/record_args.h"
#include "commands/replies.h"
#include "templates/company_template.h"
#include "templates/resource_seeding.h"
#include "templates/resource_store.h"
#include "templates/template_files.h"
#include "templates/template_seeding.h"
#include "templates/template_store.h"

namespace kestrova::commands {
namespace {

Result<std::string> reply_status(Status status) {
    if (!status) return status.take_error();
    return reply_null();
}

Result<std::string> list_templates_for_stable_key(const Args& a, CommandContext& ctx) {
    return reply_list(templates::templates_for_stable_key(*ctx.db, a.text(0)));
}

Result<std::string> open_template(const Args& a, CommandContext& ctx) {
    return reply_status(templates::open_template(*ctx.db, ctx.services, a.text(0)));
}

Result<std::string> open_template_folder(const Args& a, CommandContext& ctx) {
    return reply_status(templates::open_template_folder(*ctx.db, ctx.services, a.text(0)));
}

Result<std::string> download_template(const Args& a, CommandContext& ctx) {
    auto written = templates::download_template(*ctx.db, ctx.services, a.text(0), a.text(1));
    if (!written) return written.take_error();
    return reply_text(*written);
}

Result<std::string> save_company_template(const Args& a, CommandContext& ctx) {
    auto saved =
        templates::save_company_template(*ctx.db, ctx.services, record_arg_value<templates::SaveCompanyTemplateInput>(a, 0));
    if (!saved) return saved.take_error();
    return json::compact(*saved);
}

Result<std::string> ensure_zel_audit_template_links(const Args&, CommandContext& ctx) {
    return reply_status(templates::seed_audit_template_links(*ctx.db));
}

Result<std::string> ensure_official_templates(const Args&, CommandContext& ctx) {
    return reply_status(templates::seed_official_templates(*ctx.db, ctx.services));
}

// Brings the resources up to date first; a seeding failure is not reported here.
Result<std::string> list_resources_for_stable_key(const Args& a, CommandContext& ctx) {
    (void)templates::ensure_requirement_resources(*ctx.db, ctx.services);
    return reply_list(templates::list_requirement_resources(*ctx.db, a.text(0)));
}

Result<std::string> ensure_requirement_resources(const Args&, CommandContext& ctx) {
    return reply_status(templates::ensure_requirement_resources(*ctx.db, ctx.services));
}

FieldSpec text(std::string_view key) { return FieldSpec{key, Kind::Text}; }

}  // namespace

std::vector<CommandEntry> template_commands() {
    return {
        {"cmd_ensure_zel_audit_template_links", {}, true, ensure_zel_audit_template_links},
        {"cmd_ensure_official_templates", {}, true, ensure_official_templates},
        {"cmd_list_templates_for_stable_key", {text("stableKey")}, true, list_templates_for_stable_key},
        {"cmd_open_template", {text("templateId")}, true, open_template},
        {"cmd_open_template_folder", {text("templateId")}, true, open_template_folder},
        {"cmd_download_template", {text("templateId"), text("destPath")}, true, download_template},
        {"cmd_save_company_template",
         {record_arg<templates::SaveCompanyTemplateInput>("input")},
         true,
         save_company_template},
        {"cmd_list_resources_for_stable_key", {text("stableKey")}, true, list_resources_for_stable_key},
        {"cmd_ensure_requirement_resources", {}, true, ensure_requirement_resources},
    };
}

}  // namespace kestrova::commands
