// The cross-link stage: LINK resources between the labour-ethics framework and the
// audit frameworks.
#include "database/settings.h"
#include "templates/resource_seed_data.h"
#include "templates/resource_seeding.h"
#include "templates/resource_store.h"
#include "templates/seed_support.h"

namespace kestrova::templates {
namespace {

// The first column of every row of a query with one parameter; rows that cannot be read are skipped.
Result<std::vector<std::string>> collect_text_column(db::Stmt& stmt, std::string_view parameter) {
    stmt.bind(1, parameter);
    std::vector<std::string> out;
    while (true) {
        auto row = stmt.step();
        if (!row) return row.take_error();
        if (!*row) return out;
        auto text = stmt.text(0);
        if (text) out.push_back(std::move(*text));
    }
}

std::string cross_link_code(const CrossLinkTarget& t) {
    return "XLINK|" + std::string(t.framework_id) + "|" + std::string(t.stable_key);
}

Status link_targets(const db::Db& db, const Services& services, std::string_view stable_key,
                    const std::vector<CrossLinkTarget>& targets) {
    for (size_t j = 0; j < targets.size(); ++j)
        KV_TRY(insert_resource_if_absent(db, services,
                                         {stable_key, "LINK", targets[j].title_vi, cross_link_code(targets[j]),
                                          std::nullopt, 400 + static_cast<int64_t>(j)}));
    return {};
}

}  // namespace

Status seed_cross_link_resources(const db::Db& db, const Services& services) {
    auto seeded = marker_is_set(db, database::settings::kFrameworkCrossLinksSeeded);
    if (!seeded) return seeded.take_error();
    if (*seeded) return {};
    auto tx = db::Tx::begin(db);
    if (!tx) return tx.take_error();
    for (const auto& link : section_cross_links()) {
        auto stmt = db::Stmt::prepare(db,
                                      "SELECT stable_key FROM requirements WHERE is_deleted = 0 "
                                      "AND stable_key LIKE ?1 ORDER BY rowid");
        if (!stmt) return stmt.take_error();
        auto keys = collect_text_column(*stmt, "VN-LABOR-ETHIC::%::" + std::string(link.labor_section) + "::%");
        if (!keys) return keys.take_error();
        for (const auto& key : *keys) KV_TRY(link_targets(db, services, key, link.targets));
    }
    for (const auto& link : explicit_cross_links())
        KV_TRY(link_targets(db, services, link.from_stable_key, link.targets));
    KV_TRY(database::set_setting(db, database::settings::kFrameworkCrossLinksSeeded, "1"));
    return tx->commit();
}

}  // namespace kestrova::templates
