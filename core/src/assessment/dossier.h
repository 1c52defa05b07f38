#pragma once
// The project dossier of a campaign: the gate that says whether it may close,
// and the checked close that archives and closes its sessions and the campaign.
#include <cstdint>
#include <string>
#include <vector>

#include "assessment/campaign.h"
#include "base/record.h"
#include "base/result.h"
#include "base/services.h"
#include "database/sqlite.h"

namespace kestrova::assessment {

struct DossierGate {
    std::string campaign_id;
    int64_t open_findings = 0;
    int64_t overdue_actions = 0;
    bool can_close = true;
    // "Còn N phát hiện chưa đóng", then "Còn N hành động quá hạn", each only when N > 0.
    std::vector<std::string> blockers;
};

constexpr auto describe(record::Tag<DossierGate>) {
    using record::field;
    return record::Description{
        "DossierGate",
        std::tuple{field("campaign_id", &DossierGate::campaign_id),
                   field("open_findings", &DossierGate::open_findings),
                   field("overdue_actions", &DossierGate::overdue_actions),
                   field("can_close", &DossierGate::can_close), field("blockers", &DossierGate::blockers)}};
}

struct DossierCloseResult {
    Campaign campaign;
    // As computed before the close.
    DossierGate gate;
    std::vector<std::string> closed_session_ids;
};

constexpr auto describe(record::Tag<DossierCloseResult>) {
    using record::field;
    return record::Description{
        "DossierCloseResult",
        std::tuple{field("campaign", &DossierCloseResult::campaign), field("gate", &DossierCloseResult::gate),
                   field("closed_session_ids", &DossierCloseResult::closed_session_ids)}};
}

// Counts the campaign's OPEN construction findings and, among their actions,
// those overdue today (a due date before today's UTC date). An action of a
// closed finding keeps its last stored status and never blocks. An unknown
// campaign has nothing to count.
Result<DossierGate> dossier_gate_counts(const db::Db& conn, const Services& services, const std::string& campaign_id);

// When the gate allows: every session of the campaign gets lifecycle ARCHIVED
// and is closed, then the campaign is closed. All or nothing.
Result<DossierCloseResult> close_project_dossier(const db::Db& conn, const Services& services,
                                                 const std::string& campaign_id);

}  // namespace kestrova::assessment
