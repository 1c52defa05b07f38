#include "assessment/dossier.h"

#include "assessment/construction_sync.h"
#include "assessment/session_store.h"
#include "database/clock.h"

namespace kestrova::assessment {
namespace {

Result<int64_t> count_open_findings(const db::Db& conn, const std::string& campaign_id) {
    KV_ASSIGN(auto stmt, db::Stmt::prepare(conn, "SELECT COUNT(*) FROM construction_findings"
                                                 " WHERE campaign_id = ?1 AND status = 'OPEN'"));
    stmt.bind(1, campaign_id);
    KV_TRY(stmt.step());
    return stmt.integer(0);
}

// The status is derived again from today's date: the one stored at the last sync goes stale.
Result<int64_t> count_overdue_actions(const db::Db& conn, const Services& services, const std::string& campaign_id) {
    KV_ASSIGN(auto stmt, db::Stmt::prepare(conn, "SELECT a.assignee, a.due_date, a.notes FROM construction_actions a"
                                                 " INNER JOIN construction_findings f ON f.id = a.finding_id"
                                                 " WHERE f.campaign_id = ?1 AND f.status = 'OPEN'"));
    stmt.bind(1, campaign_id);
    const Instant now = services.now();
    int64_t overdue = 0;
    while (true) {
        KV_ASSIGN(bool more, stmt.step());
        if (!more) return overdue;
        KV_ASSIGN(auto assignee, stmt.opt_text(0));
        KV_ASSIGN(auto due_date, stmt.opt_text(1));
        KV_ASSIGN(auto notes, stmt.opt_text(2));
        if (derive_construction_item_status(assignee, due_date, notes, now) == "OVERDUE") ++overdue;
    }
}

Result<std::vector<std::string>> campaign_session_ids(const db::Db& conn, const std::string& campaign_id) {
    KV_ASSIGN(auto stmt, db::Stmt::prepare(conn, "SELECT id FROM sessions WHERE campaign_id = ?1"
                                                 " ORDER BY created_at, id"));
    stmt.bind(1, campaign_id);
    return db::collect_rows(stmt, [](const db::Stmt& row) { return row.text(0); });
}

Status archive_session(const db::Db& conn, const std::string& session_id, const std::string& now) {
    KV_ASSIGN(auto stmt, db::Stmt::prepare(conn, "UPDATE sessions SET lifecycle_status = 'ARCHIVED', updated_at = ?1"
                                                 " WHERE id = ?2"));
    stmt.bind(1, now).bind(2, session_id);
    KV_TRY(stmt.run());
    return {};
}

std::string joined(const std::vector<std::string>& texts, std::string_view separator) {
    std::string out;
    for (const auto& text : texts) {
        if (!out.empty()) out += separator;
        out += text;
    }
    return out;
}

}  // namespace

Result<DossierGate> dossier_gate_counts(const db::Db& conn, const Services& services, const std::string& campaign_id) {
    DossierGate gate{campaign_id};
    KV_ASSIGN(gate.open_findings, count_open_findings(conn, campaign_id));
    KV_ASSIGN(gate.overdue_actions, count_overdue_actions(conn, services, campaign_id));
    if (gate.open_findings > 0) gate.blockers.push_back("Còn " + std::to_string(gate.open_findings) + " phát hiện chưa đóng");
    if (gate.overdue_actions > 0)
        gate.blockers.push_back("Còn " + std::to_string(gate.overdue_actions) + " hành động quá hạn");
    gate.can_close = gate.blockers.empty();
    return gate;
}

Result<DossierCloseResult> close_project_dossier(const db::Db& conn, const Services& services,
                                                 const std::string& campaign_id) {
    KV_ASSIGN(auto tx, db::Tx::begin(conn));
    KV_ASSIGN(auto gate, dossier_gate_counts(conn, services, campaign_id));
    if (!gate.can_close) return error("Không thể đóng hồ sơ dự án: " + joined(gate.blockers, "; "));
    const std::string now = database::now_rfc3339(services.now());
    KV_ASSIGN(auto session_ids, campaign_session_ids(conn, campaign_id));
    for (const auto& id : session_ids) {
        KV_TRY(archive_session(conn, id, now));
        KV_TRY(close_session_row(conn, services, id));
    }
    KV_ASSIGN(auto campaign, close_campaign_row(conn, services, campaign_id));
    KV_TRY(tx.commit());
    return DossierCloseResult{std::move(campaign), std::move(gate), std::move(session_ids)};
}

}  // namespace kestrova::assessment
