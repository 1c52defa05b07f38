// Commands of the catalog packs and the content changelog.
#include "commands/command_table.h"
#include "commands/replies.h"
#include "database/settings.h"
#include "pack/catalog_folder.h"
#include "pack/changelog.h"
#include "pack/pack_import.h"

namespace kestrova::commands {
namespace {

Result<std::string> reply_file(Result<std::optional<std::string>> text) {
    if (!text) return text.take_error();
    return reply_opt_text(*text);
}

Result<std::string> import_catalog_pack(const Args& a, CommandContext& ctx) {
    auto imported = pack::import_catalog_pack(*ctx.db, ctx.services, a.text(0));
    if (!imported) return imported.take_error();
    return json::compact(*imported);
}

Result<std::string> load_report_catalog(const Args&, CommandContext& ctx) {
    return reply_file(pack::load_catalog_file(ctx.services, pack::kReportCatalogFile));
}

Result<std::string> load_laws_index(const Args&, CommandContext& ctx) {
    return reply_file(pack::load_catalog_file(ctx.services, pack::kLawsIndexFile));
}

Result<std::string> list_pending_changelog(const Args&, CommandContext& ctx) {
    return reply_list(pack::list_pending_changelog(*ctx.db));
}

Result<std::string> list_changelog_for_version(const Args& a, CommandContext& ctx) {
    return reply_list(pack::list_changelog_for_version(*ctx.db, a.text(0)));
}

Result<std::string> mark_changelog_seen(const Args& a, CommandContext& ctx) {
    KV_TRY(database::set_setting(*ctx.db, database::settings::kLastSeenChangelogVersion, a.text(0)));
    return reply_null();
}

}  // namespace

std::vector<CommandEntry> pack_commands() {
    return {
        {"cmd_import_catalog_pack", {FieldSpec{"path", Kind::Text}}, true, import_catalog_pack},
        {"cmd_load_report_catalog", {}, false, load_report_catalog},
        {"cmd_load_laws_index", {}, false, load_laws_index},
        {"cmd_list_pending_changelog", {}, true, list_pending_changelog},
        {"cmd_list_changelog_for_version", {FieldSpec{"packVersion", Kind::Text}}, true, list_changelog_for_version},
        {"cmd_mark_changelog_seen", {FieldSpec{"packVersion", Kind::Text}}, true, mark_changelog_seen},
    };
}

}  // namespace kestrova::commands
