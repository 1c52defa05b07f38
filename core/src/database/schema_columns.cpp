#include <string>

#include "database/schema.h"

namespace kestrova::database {

Status add_column_if_missing(db::Db& conn, const ColumnAddition& addition) {
    std::string sql = std::string("ALTER TABLE ") + addition.table + " ADD COLUMN " + addition.column + " " +
                      addition.type;
    auto ran = conn.execute(sql.c_str());
    if (ran) return {};
    if (ran.error_text().find("duplicate column") != std::string::npos) return {};
    return ran.take_error();
}

Status add_columns_if_missing(db::Db& conn, std::span<const ColumnAddition> additions) {
    for (const auto& addition : additions) KV_TRY(add_column_if_missing(conn, addition));
    return {};
}

Status write_schema_version(db::Db& conn, const char* sql) {
    auto stmt = db::Stmt::prepare(conn, sql);
    if (!stmt) return stmt.take_error();
    stmt->bind(1, kSchemaVersion);
    KV_TRY(stmt->run());
    return {};
}

}  // namespace kestrova::database
