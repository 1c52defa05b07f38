#include "evidence/session_snapshot.h"

#include <filesystem>

#include "assessment/response_store.h"
#include "assessment/session_store.h"
#include "database/clock.h"
#include "database/file_change.h"
#include "evidence/session_snapshot_file.h"
#include "json/record_writer.h"

namespace kestrova::evidence {
namespace {

Result<SessionSnapshotDocument> read_document(const db::Db& conn, const std::string& session_id,
                                              int64_t catalog_total) {
    SessionSnapshotDocument document{kSnapshotFormat};
    KV_ASSIGN(auto session, assessment::get_session(conn, session_id));
    if (!session) return error(kSnapshotSessionNotFound);
    document.session = std::move(*session);
    KV_ASSIGN(document.company, database::load_company(conn));
    KV_ASSIGN(document.responses, assessment::list_responses(conn, session_id));
    KV_ASSIGN(document.stats, assessment::session_stats(conn, session_id, catalog_total));
    KV_ASSIGN(document.evidence, list_session_evidence_rows(conn, session_id));
    return document;
}

// Writes the file under its temporary name and adds its row, inside the caller's
// transaction; the name is one that neither a file nor another row holds.
Result<assessment::SessionSnapshot> stage_snapshot(const db::Db& conn, const Services& services,
                                                   database::FileChange& files, const std::string& id,
                                                   const std::string& session_id, int64_t catalog_total) {
    KV_ASSIGN(auto document, read_document(conn, session_id, catalog_total));
    const Instant now = services.now();
    document.created_at = database::now_rfc3339(now);
    KV_ASSIGN(auto folder, session_snapshot_folder(services, session_id));
    KV_ASSIGN(auto path, free_snapshot_path(folder, format_snapshot_timestamp(now), [&](const auto& p) {
                  return assessment::snapshot_file_listed(conn, p.string());
              }));
    KV_ASSIGN(auto temporary, files.stage(std::filesystem::absolute(path)));
    KV_TRY(write_snapshot_text(temporary, session_snapshot_json(document)));
    assessment::SessionSnapshot snapshot{id, session_id, document.created_at, path.string()};
    KV_TRY(assessment::insert_session_snapshot(conn, snapshot));
    return snapshot;
}

// The snapshot as a savepoint of its own: a failure undoes its row and its file alone.
std::optional<assessment::SessionSnapshot> snapshot_or_none(const db::Db& conn, const Services& services,
                                                            database::FileChange& files, const std::string& id,
                                                            const std::string& session_id, int64_t catalog_total) {
    auto savepoint = db::Tx::begin(conn);
    if (!savepoint) return std::nullopt;
    database::StagedPart staged(files);
    auto snapshot = stage_snapshot(conn, services, files, id, session_id, catalog_total);
    if (!snapshot || !savepoint->commit()) return std::nullopt;
    staged.keep();
    return std::move(*snapshot);
}

}  // namespace

std::string session_snapshot_json(const SessionSnapshotDocument& document) { return json::indented(document); }

Result<CloseSessionResult> close_session_with_snapshot(const db::Db& conn, const Services& services,
                                                       const std::string& session_id, int64_t catalog_total) {
    // The snapshot's id names its temporary file as well.
    const std::string snapshot_id = services.new_id();
    KV_ASSIGN(auto files, database::FileChange::begin(conn, services, snapshot_id, {"snapshots"}));
    KV_ASSIGN(auto tx, db::Tx::begin(conn));
    KV_ASSIGN(auto session, assessment::close_session_row(conn, services, session_id));
    CloseSessionResult result{std::move(session), std::nullopt};
    result.snapshot = snapshot_or_none(conn, services, files, snapshot_id, session_id, catalog_total);
    KV_TRY(files.commit(tx));
    return result;
}

}  // namespace kestrova::evidence
