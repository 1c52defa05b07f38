#include "database/open_database.h"

#include <system_error>

#include "database/app_data_dir.h"
#include "database/pending_file_moves.h"
#include "database/schema.h"
#include "database/up_to_date_mark.h"

namespace kestrova::database {

Result<db::Db> open_database(const Services& services, std::span<const DataStep> data_steps) {
    auto dir = services.app_data_dir();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return error(ec.message());
    auto opened = db::Db::open(join_path(dir, "data.db"));
    if (!opened) return opened;
    db::Db conn = std::move(*opened);
    if (sqlite3_busy_timeout(conn.handle(), 5000) != SQLITE_OK) return error(conn.last_error());
    // Foreign keys are enforced from the first statement on: the library is built with them on by default.
    // A marked file with nothing left to do costs one read and is not written; WAL mode persists in the file.
    if (!is_up_to_date(conn, data_steps)) {
        KV_TRY(conn.exec_script("PRAGMA journal_mode='WAL'"));
        KV_TRY(bring_schema_up_to_date(conn));
        // A step that fails stays due, so the file is not current and the next open tries again.
        for (const auto& step : data_steps)
            if (is_step_due(step, conn)) (void)step.run(conn, services);
        // A move that fails stays recorded, so the file is not current and the next open tries again;
        // the database is whole either way.
        (void)finish_file_moves(conn, dir);
        // The sequence is complete either way: a mark left unwritten costs the next open the whole sequence.
        (void)mark_up_to_date(conn);
    }
    return conn;
}

}  // namespace kestrova::database
