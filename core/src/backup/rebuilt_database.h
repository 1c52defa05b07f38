#pragma once
// The database a restore puts in place: built by the program with its own schema, holding
// the rows of the backup's database and nothing else of that file.
#include <cstdint>
#include <filesystem>

#include "backup/stored_paths.h"
#include "base/result.h"

namespace kestrova::backup {

// Builds a new database at `rebuilt` with the program's whole schema and copies into it
// every row of every program table that the backup's database at `received` holds,
// with each column the program keeps; the received file is opened read-only, as one from
// elsewhere. The rows are then brought up to date as the next open would bring an older
// release's file, read whole through the program's record readers, and their stored file
// paths pointed at `folders`. The program's own records of work in progress are left
// behind, and so is whatever else the backup holds: triggers, views, indexes, constraints,
// other columns and tables.
// A file that is no database fails with the database library's text; one without the
// program's core tables, or whose tables the schema steps cannot bring up to date, with
// kNotOurDatabase; a table lacking a column, a value that a reader of the program would not
// take (check_column_values), a row that cannot be read or two rows with one key, with a
// text naming the table (backup_refusals.h).
Status rebuild_database(const std::filesystem::path& received, const std::filesystem::path& rebuilt,
                        const StoredFileFolders& folders);

// The bytes of a database file holding the program's whole schema and no row, built in
// memory: what a rebuilt database takes besides its rows.
Result<std::uint64_t> empty_schema_bytes();

}  // namespace kestrova::backup
