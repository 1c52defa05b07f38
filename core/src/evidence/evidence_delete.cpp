#include "evidence/evidence_delete.h"

#include <filesystem>

#include "evidence/evidence_copy.h"
#include "evidence/evidence_paths.h"
#include "evidence/evidence_store.h"

namespace kestrova::evidence {
namespace {

namespace fs = std::filesystem;

Status delete_row(const db::Db& conn, const Services& services, const EvidenceRow& item,
                  const std::string& session_id) {
    KV_ASSIGN(auto tx, db::Tx::begin(conn));
    KV_ASSIGN(auto stmt, db::Stmt::prepare(conn, "DELETE FROM evidence WHERE id = ?1"));
    stmt.bind(1, item.id);
    KV_TRY(stmt.run());
    KV_TRY(log_evidence_action(conn, services,
                               {item.id, item.response_id, session_id, audit_action::kDelete, item.display_name}));
    return tx.commit();
}

}  // namespace

Status delete_evidence(const db::Db& conn, const Services& services, const std::string& evidence_id) {
    KV_ASSIGN(auto found, get_evidence(conn, evidence_id));
    if (!found) return error(kEvidenceNotFound);
    const EvidenceRow& item = *found;
    KV_ASSIGN(auto place, editable_place_of(conn, item.response_id));

    std::error_code ec;
    fs::path stored, aside;
    if (auto file = removable_stored_file(services, item.file_path)) {
        stored = *file;
        aside = stored.parent_path() / ("." + stored.filename().string() + ".deleting-" + services.new_id());
        fs::rename(stored, aside, ec);
        if (ec) return error(ec.message());
    }
    if (auto removed = delete_row(conn, services, item, place.session_id); !removed) {
        if (!aside.empty()) fs::rename(aside, stored, ec);
        return removed;
    }
    if (!aside.empty()) {
        fs::remove(aside, ec);
        sync_folder(aside.parent_path());
    }
    return {};
}

}  // namespace kestrova::evidence
