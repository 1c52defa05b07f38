#include "evidence/evidence_change.h"

namespace kestrova::evidence {

Status store_evidence_change(const db::Db& conn, const Services& services, const std::function<Status()>& change_row,
                             const AuditRecord& history, database::FileChange* files) {
    KV_ASSIGN(auto tx, db::Tx::begin(conn));
    KV_TRY(change_row());
    KV_TRY(log_evidence_action(conn, services, history));
    if (files) KV_TRY(files->mark_ready());
    return tx.commit();
}

}  // namespace kestrova::evidence
