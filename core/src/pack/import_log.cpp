#include "pack/import_log.h"

#include "database/clock.h"

namespace kestrova::pack {

Status insert_import_log(const db::Db& db, const Services& services, std::string_view pack_path,
                         std::string_view pack_version, std::optional<int64_t> report_count,
                         std::optional<int64_t> regulation_count) {
    auto stmt = db::Stmt::prepare(db,
                                  "INSERT INTO content_import_log (id, pack_path, pack_version, imported_at, "
                                  "report_count, regulation_count, success) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    if (!stmt) return stmt.take_error();
    stmt->bind(1, services.new_id())
        .bind(2, pack_path)
        .bind(3, pack_version)
        .bind(4, database::now_rfc3339(services.now()))
        .bind(5, report_count)
        .bind(6, regulation_count)
        .bind(7, 1);
    auto ran = stmt->run();
    if (!ran) return ran.take_error();
    return {};
}

}  // namespace kestrova::pack
