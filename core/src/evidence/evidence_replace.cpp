#include "evidence/evidence_replace.h"

#include "database/clock.h"
#include "database/file_change.h"
#include "evidence/evidence_change.h"
#include "evidence/evidence_copy.h"
#include "evidence/evidence_file_type.h"
#include "evidence/evidence_paths.h"
#include "evidence/evidence_store.h"

namespace kestrova::evidence {
namespace {

namespace fs = std::filesystem;

struct NewFile {
    std::string file_name;
    std::string file_type;
    std::string storage_name;
    fs::path path;
    StoredCopy copy;
};

Status update_row(const db::Db& conn, const Services& services, const EvidenceRow& item, const NewFile& file) {
    KV_ASSIGN(auto stmt, db::Stmt::prepare(conn,
                                           "UPDATE evidence SET file_name = ?1, file_path = ?2, file_hash = ?3, "
                                           "uploaded_at = ?4, file_type = ?5, storage_name = ?6, "
                                           "original_file_name = ?7, file_size_bytes = ?8 WHERE id = ?9"));
    stmt.bind(1, file.file_name)
        .bind(2, file.path.string())
        .bind(3, file.copy.sha256_hex)
        .bind(4, database::now_rfc3339(services.now()))
        .bind(5, file.file_type)
        .bind(6, file.storage_name)
        .bind(7, file.file_name)
        .bind(8, file.copy.size_bytes)
        .bind(9, item.id);
    KV_TRY(stmt.run());
    return {};
}

}  // namespace

Result<EvidenceRow> replace_evidence(const db::Db& conn, const Services& services, const std::string& evidence_id,
                                     const fs::path& source_path) {
    KV_ASSIGN(auto found, get_evidence(conn, evidence_id));
    if (!found) return error(kEvidenceNotFound);
    const EvidenceRow& item = *found;
    KV_ASSIGN(auto place, editable_place_of(conn, item.response_id));
    KV_ASSIGN(auto source, open_evidence_source(source_path));
    NewFile file;
    file.file_name = source_file_name(source_path);
    file.file_type = evidence_file_type(file.file_name);
    if (file.file_type == "VIDEO" && source.size() > kVideoLimitBytes) return error(kVideoTooLarge);
    if (!is_path_safe_id(item.id)) return error(kMalformedId);
    file.storage_name = item.id + dotted_extension(file.file_name);

    KV_ASSIGN(fs::path folder, evidence_folder(services, place.session_id, place.stable_key));
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return error(ec.message());
    file.path = folder / file.storage_name;
    // Taken before anything moves: the old file is removed only when it is ours.
    auto old_file = removable_stored_file(services, item.file_path);
    auto new_file = trusted_stored_path(services, file.path.string());

    // The copy takes the stored file's name once the row is updated; a stored file of
    // another name goes then too.
    KV_ASSIGN(auto change, database::FileChange::begin(conn, services, services.new_id(), {folder}));
    KV_ASSIGN(auto temporary, change.stage(file.path));
    KV_ASSIGN(file.copy, copy_with_sha256(source, temporary));
    if (old_file && (!new_file || *old_file != *new_file)) KV_TRY(change.remove_when_done(item.file_path));
    KV_TRY(store_evidence_change(conn, services, [&] { return update_row(conn, services, item, file); },
                                 {item.id, item.response_id, place.session_id, audit_action::kReplace, file.file_name},
                                 &change));
    KV_TRY(change.finish());

    KV_ASSIGN(auto reread, get_evidence(conn, item.id));
    if (!reread) return error(kReplaceReadBackFailed);
    return std::move(*reread);
}

}  // namespace kestrova::evidence
