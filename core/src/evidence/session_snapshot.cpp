#include "evidence/session_snapshot.h"

#include <filesystem>

#include "assessment/response_store.h"
#include "assessment/session_store.h"
#include "database/clock.h"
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

// Removes the written file unless kept.
class WrittenFile {
public:
    explicit WrittenFile(std::filesystem::path path) : path_(std::move(path)) {}
    WrittenFile(const WrittenFile&) = delete;
    WrittenFile& operator=(const WrittenFile&) = delete;
    ~WrittenFile() {
        if (kept_) return;
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    void keep() { kept_ = true; }

private:
    std::filesystem::path path_;
    bool kept_ = false;
};

}  // namespace

std::string session_snapshot_json(const SessionSnapshotDocument& document) { return json::indented(document); }

Result<assessment::SessionSnapshot> take_session_snapshot(const db::Db& conn, const Services& services,
                                                          const std::string& session_id, int64_t catalog_total) {
    KV_ASSIGN(auto tx, db::Tx::begin(conn));
    KV_ASSIGN(auto document, read_document(conn, session_id, catalog_total));
    const Instant now = services.now();
    document.created_at = database::now_rfc3339(now);
    KV_ASSIGN(auto path, write_snapshot_file(services, session_id, format_snapshot_timestamp(now),
                                             session_snapshot_json(document)));
    WrittenFile file(path);
    assessment::SessionSnapshot snapshot{services.new_id(), session_id, document.created_at, path.string()};
    KV_TRY(assessment::insert_session_snapshot(conn, snapshot));
    KV_TRY(tx.commit());
    file.keep();
    return snapshot;
}

Result<CloseSessionResult> close_session_with_snapshot(const db::Db& conn, const Services& services,
                                                       const std::string& session_id, int64_t catalog_total) {
    KV_ASSIGN(auto session, assessment::close_session_row(conn, services, session_id));
    CloseSessionResult result{std::move(session), std::nullopt};
    // Best-effort: the close is stored already, whatever happens here.
    if (auto snapshot = take_session_snapshot(conn, services, session_id, catalog_total))
        result.snapshot = std::move(*snapshot);
    return result;
}

}  // namespace kestrova::evidence
