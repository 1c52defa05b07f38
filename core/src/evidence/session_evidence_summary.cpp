#include "evidence/session_evidence_summary.h"

#include <algorithm>

namespace kestrova::evidence {

EvidenceSummaryItem summary_item(std::string stable_key, int64_t count, const std::string& joined_types) {
    EvidenceSummaryItem item{std::move(stable_key), count};
    size_t start = 0;
    while (start <= joined_types.size()) {
        size_t end = joined_types.find(',', start);
        if (end == std::string::npos) end = joined_types.size();
        if (end > start) item.type_tags.push_back(joined_types.substr(start, end - start));
        start = end + 1;
    }
    const auto has = [&](std::string_view tag) {
        return std::find(item.type_tags.begin(), item.type_tags.end(), tag) != item.type_tags.end();
    };
    item.has_pdf = has("PDF");
    item.has_image = has("IMAGE");
    return item;
}

Result<std::vector<EvidenceSummaryItem>> session_evidence_summary(const db::Db& conn, const std::string& session_id) {
    KV_ASSIGN(auto stmt, db::Stmt::prepare(conn,
                                           "SELECT r.stable_key, COUNT(e.id), GROUP_CONCAT(DISTINCT e.file_type)"
                                           " FROM responses r LEFT JOIN evidence e ON e.response_id = r.id"
                                           " WHERE r.session_id = ?1 GROUP BY r.stable_key"));
    stmt.bind(1, session_id);
    return db::collect_rows(stmt, [](const db::Stmt& row) -> Result<EvidenceSummaryItem> {
        KV_ASSIGN(auto key, row.text(0));
        KV_ASSIGN(auto count, row.integer(1));
        // NULL or a value that does not read as text joins no types.
        auto types = row.opt_text(2);
        std::string joined = types && *types ? std::move(**types) : std::string();
        return summary_item(std::move(key), count, joined);
    });
}

}  // namespace kestrova::evidence
