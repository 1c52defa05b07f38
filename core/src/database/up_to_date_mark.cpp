#include "database/up_to_date_mark.h"

#include <string>

#include "assessment/construction_sync.h"
#include "database/schema.h"
#include "database/schema_fingerprint.h"
#include "database/settings.h"

namespace kestrova::database {
namespace {

// The conditions mirror the steps that can act on a file whose schema is
// complete: the version row of the core step, the rewrite marker, the evidence
// name back-fills, the construction back-fill (empty register and at least
// one answer of a construction session) and file moves left by a crash.
constexpr const char* kUpToDateCheck =
    "SELECT uv.user_version, sv.schema_version, jm.journal_mode,"
    " EXISTS (SELECT 1 FROM schema_meta WHERE key = 'schema_version' AND value = ?1)"
    " AND EXISTS (SELECT 1 FROM schema_meta WHERE key = ?2)"
    " AND NOT EXISTS (SELECT 1 FROM evidence WHERE display_name IS NULL OR display_name = ''"
    "  OR original_file_name IS NULL OR original_file_name = '' OR storage_name IS NULL OR storage_name = '')"
    " AND (EXISTS (SELECT 1 FROM construction_findings)"
    "  OR NOT EXISTS (SELECT 1 FROM responses r JOIN sessions s ON s.id = r.session_id"
    "   WHERE s.framework_id IN (?3, ?4)))"
    " AND NOT EXISTS (SELECT 1 FROM settings WHERE key = ?5 AND value <> '')"
    " FROM pragma_user_version uv, pragma_schema_version sv, pragma_journal_mode jm";

constexpr const char* kMarkAndCookie =
    "SELECT uv.user_version, sv.schema_version FROM pragma_user_version uv, pragma_schema_version sv";

// Positive and never 0, the value of a file that was never marked.
int64_t mark_for(int64_t schema_cookie) {
    const uint64_t mixed = static_cast<uint64_t>(kSchemaFingerprint) * 0x9E3779B1u + static_cast<uint64_t>(schema_cookie);
    const int64_t mark = static_cast<int64_t>(mixed & 0x7FFFFFFF);
    return mark == 0 ? 1 : mark;
}

}  // namespace

bool is_up_to_date(const db::Db& conn) {
    auto stmt = db::Stmt::prepare(conn, kUpToDateCheck);
    if (!stmt) return false;
    stmt->bind(1, kSchemaVersion)
        .bind(2, kResponseUnifiedMarker)
        .bind(3, assessment::kConstructionLegal)
        .bind(4, assessment::kConstructionSite)
        .bind(5, settings::kPendingFileMoves);
    auto row = stmt->step();
    if (!row || !*row) return false;
    auto mark = stmt->integer(0);
    auto cookie = stmt->integer(1);
    auto journal = stmt->text(2);
    auto nothing_left = stmt->integer(3);
    return mark && cookie && journal && nothing_left && *mark == mark_for(*cookie) && *journal == "wal" &&
           *nothing_left == 1;
}

Status mark_up_to_date(db::Db& conn) {
    int64_t wanted = 0;
    {
        auto stmt = db::Stmt::prepare(conn, kMarkAndCookie);
        if (!stmt) return stmt.take_error();
        auto row = stmt->step();
        if (!row) return row.take_error();
        if (!*row) return error("no header values");
        auto mark = stmt->integer(0);
        if (!mark) return mark.take_error();
        auto cookie = stmt->integer(1);
        if (!cookie) return cookie.take_error();
        wanted = mark_for(*cookie);
        if (*mark == wanted) return {};
    }
    // The value is a number made here, never outside text.
    const std::string sql = "PRAGMA user_version = " + std::to_string(wanted);
    return conn.exec_script(sql.c_str());
}

}  // namespace kestrova::database
