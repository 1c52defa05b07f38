#include "templates/seed_support.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "database/settings.h"

namespace kestrova::templates {

Result<bool> marker_is_set(const db::Db& db, std::string_view key) {
    auto value = database::get_setting(db, key);
    if (!value) return value.take_error();
    return value->has_value();
}

Status write_marker(const db::Db& db, std::string_view key) {
    auto stmt = db::Stmt::prepare(db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
    if (!stmt) return stmt.take_error();
    stmt->bind(1, key).bind(2, "1");
    auto ran = stmt->run();
    if (!ran) return ran.take_error();
    return {};
}

Status insert_seed_link(const db::Db& db, std::string_view requirement_id, std::string_view template_id,
                        int64_t position) {
    auto stmt = db::Stmt::prepare(db,
                                  "INSERT OR IGNORE INTO requirement_templates (requirement_id, template_id, "
                                  "sort_order, is_primary) VALUES (?1, ?2, ?3, ?4)");
    if (!stmt) return stmt.take_error();
    stmt->bind(1, requirement_id).bind(2, template_id).bind(3, position).bind(4, position == 1 ? 1 : 0);
    auto ran = stmt->run();
    if (!ran) return ran.take_error();
    return {};
}

Status run_statement(const db::Db& db, std::string_view sql) {
    auto stmt = db::Stmt::prepare(db, sql);
    if (!stmt) return stmt.take_error();
    auto ran = stmt->run();
    if (!ran) return ran.take_error();
    return {};
}

Status write_text_file(const std::filesystem::path& path, std::string_view text) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return error(ec.message());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return error(std::strerror(errno));
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) return error(std::strerror(errno));
    return {};
}

}  // namespace kestrova::templates
