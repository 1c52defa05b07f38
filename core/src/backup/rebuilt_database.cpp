#include "backup/rebuilt_database.h"

#include <string>

#include "backup/backup_refusals.h"
#include "backup/backup_tables.h"
#include "backup/column_values.h"
#include "backup/program_tables.h"
#include "backup/table_copy.h"
#include "base/file_uri.h"
#include "base/no_follow.h"
#include "database/schema.h"
#include "database/settings.h"

namespace kestrova::backup {
namespace {

namespace fs = std::filesystem;

// The received file, read-only, by its address.
Result<std::string> read_only_address(const fs::path& received) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(received, ec);
    if (ec) return error(ec.message());
    return file_uri(absolute) + "?mode=ro";
}

// A failure that comes from what the file holds (a schema that does not read, a text
// encoding this program never writes) is the file's; one of the disk keeps its text.
Status as_not_ours(Status status) {
    if (!status && !is_storage_failure(status.error_text())) return error(kNotOurDatabase);
    return status;
}

Status read_schema(const std::string& address) {
    KV_ASSIGN(auto alone, db::Db::open_from_elsewhere(address));
    KV_TRY(alone.execute("SELECT count(*) FROM sqlite_schema"));
    return {};
}

Status attach(const db::Db& conn, const std::string& address) {
    KV_ASSIGN(auto attach, db::Stmt::prepare(conn, std::string("ATTACH ?1 AS ") + kBackupSchema));
    KV_TRY(attach.bind(1, address).run());
    return {};
}

// The received file's schema is read on its own connection first: attached, a file whose
// schema cannot be read fails with no more than "unable to open database".
Status attach_read_only(const db::Db& conn, const fs::path& received) {
    KV_ASSIGN(auto address, read_only_address(received));
    KV_TRY(as_not_ours(read_schema(address)));
    return as_not_ours(attach(conn, address));
}

// The backup's rows in place of the new file's: its schema_meta says how far its rows
// were brought up to date. The result: the tables in which the copy read a value that
// its column does not take as it is.
Result<std::vector<const ProgramTable*>> copy_rows(const db::Db& conn, const std::vector<ProgramTable>& tables) {
    KV_TRY(conn.execute("DELETE FROM main.schema_meta"));
    std::vector<const ProgramTable*> unchecked;
    for (const auto& table : tables) {
        KV_ASSIGN(bool all_taken, copy_table(conn, table));
        if (!all_taken) unchecked.push_back(&table);
    }
    return unchecked;
}

// The program's whole schema in the new file, in one transaction.
Status create_schema(db::Db& conn) {
    KV_ASSIGN(auto tx, db::Tx::begin(conn));
    KV_TRY(database::bring_schema_up_to_date(conn));
    return tx.commit();
}

Status fill_database(const fs::path& received, const fs::path& rebuilt, const StoredFileFolders& folders) {
    // The connection reads the attached file too: what that file holds cannot corrupt it
    // or call functions with side effects.
    KV_ASSIGN(auto conn, db::Db::open_from_elsewhere(rebuilt));
    // The new file is the restore's own until it is put in place: what a crash leaves of it
    // goes with the staging folder, so it is synced once, whole, when it is built, and its
    // rollback journal is kept in memory, taking no room on the disk beside the file.
    KV_TRY(conn.exec_script("PRAGMA synchronous = OFF; PRAGMA main.journal_mode = MEMORY"));
    KV_TRY(create_schema(conn));
    KV_TRY(attach_read_only(conn, received));
    // Damage in a page the copy reads is seen as it is read.
    KV_TRY(conn.exec_script("PRAGMA cell_size_check = ON"));
    KV_ASSIGN(auto tables, program_tables_in_backup(conn));
    KV_TRY(check_core_tables(tables));
    KV_TRY(check_missing_columns(tables));
    // The rows are taken as they are: a reference whose row is gone stays, as it would in place.
    KV_TRY(conn.exec_script("PRAGMA foreign_keys = OFF"));
    KV_ASSIGN(auto tx, db::Tx::begin(conn));
    KV_ASSIGN(auto unchecked, copy_rows(conn, tables));
    KV_TRY(database::drop_work_in_progress(conn));
    // The schema steps and the readers below meet only values of their columns' kinds: a
    // table whose copy met another value is read again, as the column keeps it.
    for (const auto* table : unchecked) KV_TRY(check_column_values(conn, *table));
    KV_TRY(database::bring_schema_up_to_date(conn));
    KV_TRY(read_every_program_table(conn));
    KV_TRY(rebase_stored_paths(conn, folders));
    return tx.commit();
}

}  // namespace

Status rebuild_database(const fs::path& received, const fs::path& rebuilt, const StoredFileFolders& folders) {
    KV_TRY(fill_database(received, rebuilt, folders));
    return sync_file(rebuilt);
}

Result<std::uint64_t> empty_schema_bytes() {
    KV_ASSIGN(auto conn, db::Db::open(":memory:"));
    KV_TRY(create_schema(conn));
    KV_ASSIGN(const int64_t pages, db::query_count(conn, "PRAGMA page_count"));
    KV_ASSIGN(const int64_t page_size, db::query_count(conn, "PRAGMA page_size"));
    return static_cast<std::uint64_t>(pages * page_size);
}

}  // namespace kestrova::backup
