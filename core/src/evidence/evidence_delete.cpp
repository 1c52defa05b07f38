#include "evidence/evidence_delete.h"

#include <optional>

#include "database/file_change.h"
#include "evidence/evidence_change.h"
#include "evidence/evidence_paths.h"
#include "evidence/evidence_store.h"

namespace kestrova::evidence {
namespace {

Status delete_row(const db::Db& conn, const std::string& id) {
    KV_ASSIGN(auto stmt, db::Stmt::prepare(conn, "DELETE FROM evidence WHERE id = ?1"));
    stmt.bind(1, id);
    KV_TRY(stmt.run());
    return {};
}

}  // namespace

Status delete_evidence(const db::Db& conn, const Services& services, const std::string& evidence_id) {
    KV_ASSIGN(auto found, get_evidence(conn, evidence_id));
    if (!found) return error(kEvidenceNotFound);
    const EvidenceRow& item = *found;
    KV_ASSIGN(auto place, editable_place_of(conn, item.response_id));

    std::optional<database::FileChange> change;
    if (removable_stored_file(services, item.file_path)) {
        KV_ASSIGN(auto begun, database::FileChange::begin(conn, services, services.new_id(), {}));
        KV_TRY(begun.remove_when_done(item.file_path));
        change.emplace(std::move(begun));
    }
    KV_TRY(store_evidence_change(conn, services, [&] { return delete_row(conn, item.id); },
                                 {item.id, item.response_id, place.session_id, audit_action::kDelete, item.display_name},
                                 change ? &*change : nullptr));
    // The row is gone: a file that cannot go now goes at the next open.
    if (change) static_cast<void>(change->finish());
    return {};
}

}  // namespace kestrova::evidence
