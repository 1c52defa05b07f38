#include "assessment/session_resumable.h"

#include <algorithm>

#include "assessment/session.h"
#include "assessment/session_stats.h"
#include "json/reader.h"

namespace kestrova::assessment {
namespace {

constexpr const char* kOpenSessions =
    "SELECT s.id, s.name, s.framework_id, s.lifecycle_status, s.status, s.updated_at, s.campaign_id,"
    " s.assessment_kind, s.assessment_sequence, s.catalog_snapshot_json, c.name AS campaign_name"
    " FROM sessions s LEFT JOIN campaigns c ON c.id = s.campaign_id"
    " WHERE s.status <> 'CLOSED' ORDER BY s.updated_at DESC";

bool is_resumable(const std::optional<std::string>& lifecycle) {
    return !lifecycle || *lifecycle == "DRAFT" || *lifecycle == "PAUSED" || *lifecycle == kSessionInProgress;
}

std::string flow_group_of(const std::optional<std::string>& framework_id) {
    return framework_id && framework_id->starts_with("CONSTRUCTION_") ? "CONSTRUCTION" : "GENERAL";
}

int64_t array_size(const json::Value* v) {
    return v && v->is_array() ? static_cast<int64_t>(v->as_array().size()) : -1;
}

// Progress of the session's answers through its catalog; a session without a
// catalog counts its answers as the whole.
Status fill_progress(const db::Db& conn, ResumableAssessment& item, int64_t catalog_size) {
    KV_ASSIGN(auto stats, session_stats(conn, item.session_id, catalog_size > 0 ? catalog_size : 1));
    item.completed_count = stats.pass_count + stats.fail_count + stats.na_count;
    item.catalog_total = catalog_size > 0 ? catalog_size : std::max<int64_t>(item.completed_count, 1);
    item.remaining_count = item.catalog_total <= item.completed_count ? 0 : item.catalog_total - item.completed_count;
    item.progress_pct =
        static_cast<double>(item.completed_count) / static_cast<double>(item.catalog_total) * 100.0;
    return {};
}

Result<std::optional<ResumableAssessment>> read_open_session(const db::Db& conn, const db::Stmt& stmt) {
    ResumableAssessment item;
    KV_ASSIGN(item.session_id, stmt.text(0));
    KV_ASSIGN(item.session_name, stmt.text(1));
    KV_ASSIGN(item.framework_id, stmt.opt_text(2));
    KV_ASSIGN(auto lifecycle, stmt.opt_text(3));
    KV_ASSIGN(item.status, stmt.text(4));
    KV_ASSIGN(item.updated_at, stmt.text(5));
    KV_ASSIGN(item.campaign_id, stmt.opt_text(6));
    KV_ASSIGN(item.assessment_kind, stmt.opt_text(7));
    KV_ASSIGN(item.assessment_sequence, stmt.opt_integer(8));
    KV_ASSIGN(auto catalog, stmt.opt_text(9));
    KV_ASSIGN(item.campaign_name, stmt.opt_text(10));
    if (!is_resumable(lifecycle)) return std::optional<ResumableAssessment>{};
    item.lifecycle_status = lifecycle.value_or(kSessionInProgress);
    item.flow_group = flow_group_of(item.framework_id);
    KV_TRY(fill_progress(conn, item, catalog_report_count(catalog)));
    return std::optional<ResumableAssessment>(std::move(item));
}

}  // namespace

int64_t catalog_report_count(const std::optional<std::string>& catalog_snapshot_json) {
    if (!catalog_snapshot_json) return 0;
    auto doc = json::parse(*catalog_snapshot_json);
    if (!doc) return 0;
    const json::Value* header = doc->find("catalog");
    int64_t nested = array_size(header ? header->find("reports") : nullptr);
    if (nested >= 0) return nested;
    return std::max<int64_t>(array_size(doc->find("reports")), 0);
}

Result<std::vector<ResumableAssessment>> list_resumable_assessments(const db::Db& conn) {
    KV_ASSIGN(auto stmt, db::Stmt::prepare(conn, kOpenSessions));
    std::vector<ResumableAssessment> items;
    while (true) {
        KV_ASSIGN(bool more, stmt.step());
        if (!more) break;
        KV_ASSIGN(auto item, read_open_session(conn, stmt));
        if (item) items.push_back(std::move(*item));
    }
    return items;
}

}  // namespace kestrova::assessment
