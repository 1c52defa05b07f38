#include "pack/changelog.h"

#include <sqlite3.h>

#include <algorithm>

#include "database/clock.h"
#include "database/settings.h"
#include "database/record_columns.h"
#include "pack/version_order.h"

namespace kestrova::pack {
namespace {

std::string select_changelog() { return "SELECT " + db::column_list<ChangelogItem>() + " FROM content_changelog "; }

Result<std::vector<ChangelogItem>> list_changelog_rows(db::Stmt& stmt) {
    std::vector<ChangelogItem> items;
    while (true) {
        auto row = stmt.step();
        if (!row) return row.take_error();
        if (!*row) return items;
        KV_ASSIGN(auto item, db::read_fields<ChangelogItem>(stmt));
        items.push_back(std::move(item));
    }
}

}  // namespace

Result<int64_t> insert_changelog_items(const db::Db& db, const Services& services, std::string_view pack_version,
                                       const std::vector<PackChangelogItem>& items) {
    std::string now = database::now_rfc3339(services.now());
    auto stmt = db::Stmt::prepare(db,
                                  "INSERT INTO content_changelog (id, pack_version, item_type, stable_key, doc_code, "
                                  "summary_vi, detail_vi, created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    if (!stmt) return stmt.take_error();
    int64_t written = 0;
    for (const auto& item : items) {
        sqlite3_reset(stmt->handle());
        stmt->bind(1, services.new_id())
            .bind(2, pack_version)
            .bind(3, item.item_type.value_or("CATALOG"))
            .bind(4, item.stable_key)
            .bind(5, item.doc_code)
            .bind(6, item.summary_vi)
            .bind(7, item.detail_vi)
            .bind(8, now);
        auto ran = stmt->run();
        if (!ran) return ran.take_error();
        ++written;
    }
    return written;
}

Result<std::vector<ChangelogItem>> list_pending_changelog(const db::Db& db) {
    auto seen = database::get_setting(db, database::settings::kLastSeenChangelogVersion);
    if (!seen) return seen.take_error();
    std::string last_seen = seen->value_or("");
    auto stmt = db::Stmt::prepare(db, select_changelog() + "ORDER BY created_at, rowid");
    if (!stmt) return stmt.take_error();
    auto rows = list_changelog_rows(*stmt);
    if (!rows) return rows.take_error();
    std::erase_if(*rows,
                  [&](const ChangelogItem& item) { return compare_versions(item.pack_version, last_seen) <= 0; });
    std::stable_sort(rows->begin(), rows->end(), [](const ChangelogItem& a, const ChangelogItem& b) {
        return compare_versions(a.pack_version, b.pack_version) < 0;
    });
    return rows;
}

Result<std::vector<ChangelogItem>> list_changelog_for_version(const db::Db& db, std::string_view pack_version) {
    auto stmt = db::Stmt::prepare(db, select_changelog() + "WHERE pack_version = ?1 ORDER BY created_at, rowid");
    if (!stmt) return stmt.take_error();
    stmt->bind(1, pack_version);
    return list_changelog_rows(*stmt);
}

}  // namespace kestrova::pack
