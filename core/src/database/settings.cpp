#include "database/settings.h"

#include <array>
#include <utility>

namespace kestrova::database {

Result<std::optional<std::string>> get_setting(const db::Db& db, std::string_view key) {
    return db::query_opt_text(db, "SELECT value FROM settings WHERE key = ?1", key);
}

Status set_setting(const db::Db& db, std::string_view key, std::string_view value) {
    auto stmt = db::Stmt::prepare(db,
                                  "INSERT INTO settings (key, value) VALUES (?1, ?2)\n"
                                  "         ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (!stmt) return stmt.take_error();
    stmt->bind(1, key).bind(2, value);
    auto ran = stmt->run();
    if (!ran) return ran.take_error();
    return {};
}

Result<std::string> official_library_key(std::string_view framework_id) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> keys{{
        {"VN_LAW", settings::kOfficialLibraryId},
        {"ZEL_AUDIT", settings::kOfficialLibraryZelAudit},
        {"ZEL_VN_AUDIT", settings::kOfficialLibraryZelVnAudit},
        {"LABOR_ETHIC", settings::kOfficialLibraryLaborEthic},
        {"CONSTRUCTION_SITE", settings::kOfficialLibraryConstructionSite},
        {"CONSTRUCTION_LEGAL", settings::kOfficialLibraryConstructionLegal},
        {"CONSTRUCTION_CONTRACTOR", settings::kOfficialLibraryConstructionContractor},
    }};
    for (const auto& [id, key] : keys)
        if (id == framework_id) return std::string(key);
    return error("Framework không hỗ trợ: " + std::string(framework_id));
}

}  // namespace kestrova::database
