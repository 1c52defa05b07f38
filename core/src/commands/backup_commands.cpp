// Backups made on request, the list of archives in the backups folder and the restore;
// the export readiness of a session and opening an exported file.
#include "backup/backup_list.h"
#include "backup/restore_backup.h"
#include "backup/user_backup.h"
#include "commands/command_table.h"
#include "commands/replies.h"
#include "package/export_readiness.h"
#include "package/open_exported_path.h"

namespace kestrova::commands {
namespace {

Result<std::string> reply_status(Status s) {
    if (!s) return s.take_error();
    return reply_null();
}

Result<std::string> create_backup(const Args& a, CommandContext& ctx) {
    KV_TRY(backup::create_user_backup(ctx.services, a.text(0)));
    return reply_text(a.text(0));
}

Result<std::string> list_auto_backups(const Args&, CommandContext& ctx) {
    return reply_list(backup::list_auto_backups(ctx.services));
}

Result<std::string> restore_backup(const Args& a, CommandContext& ctx) {
    return reply_status(backup::restore_backup(ctx.services, a.text(0)));
}

Result<std::string> validate_export(const Args& a, CommandContext& ctx) {
    return reply(package::export_readiness(*ctx.db, ctx.services, a.text(0)));
}

Result<std::string> open_path(const Args& a, CommandContext& ctx) {
    return reply_status(package::open_exported_path(ctx.services, a.text(0)));
}

FieldSpec text(std::string_view key) { return FieldSpec{key, Kind::Text}; }

}  // namespace

std::vector<CommandEntry> backup_commands() {
    return {
        {"cmd_create_backup", {text("destPath")}, false, create_backup},
        {"cmd_list_auto_backups", {}, false, list_auto_backups},
        {"cmd_restore_backup", {text("sourcePath")}, false, restore_backup},
        {"cmd_validate_export", {text("sessionId")}, true, validate_export},
        {"cmd_open_path", {text("path")}, false, open_path},
    };
}

}  // namespace kestrova::commands
