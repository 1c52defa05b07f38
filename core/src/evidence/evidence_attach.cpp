#include "evidence/evidence_attach.h"

#include "database/clock.h"
#include "database/file_change.h"
#include "evidence/evidence_change.h"
#include "evidence/evidence_copy.h"
#include "evidence/evidence_file_type.h"
#include "evidence/evidence_paths.h"
#include "evidence/evidence_store.h"
#include "evidence/stored_evidence_row.h"

namespace kestrova::evidence {

Result<EvidenceRow> attach_evidence(const db::Db& conn, const Services& services, const AttachInput& input) {
    KV_ASSIGN(auto place, editable_place_of(conn, input.response_id));
    KV_ASSIGN(auto source, open_evidence_source(input.source_path));
    std::string file_name = source_file_name(input.source_path);
    std::string file_type = evidence_file_type(file_name);
    if (file_type == "VIDEO" && source.size() > kVideoLimitBytes) return error(kVideoTooLarge);

    KV_ASSIGN(auto stored, new_stored_file(services, place.session_id, place.stable_key, file_name));
    // The copy takes its name once its row is committed.
    KV_ASSIGN(auto change, database::FileChange::begin(conn, services, stored.id, {stored.folder}));
    KV_ASSIGN(auto temporary, change.stage(stored.path));
    KV_ASSIGN(StoredCopy copy, copy_with_sha256(source, temporary));

    EvidenceRow row = stored_evidence_row(stored, copy, input.response_id, file_name,
                                          database::now_rfc3339(services.now()));
    row.issued_date = input.issued_date;
    row.expiry_date = input.expiry_date;
    row.uploaded_by = input.uploaded_by;
    KV_TRY(store_evidence_change(conn, services, [&] { return insert_evidence(conn, row); },
                                 {row.id, row.response_id, place.session_id, audit_action::kUpload, row.file_name},
                                 &change));
    KV_TRY(change.finish());
    return row;
}

}  // namespace kestrova::evidence
