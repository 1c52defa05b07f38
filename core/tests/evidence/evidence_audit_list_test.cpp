// The history of one evidence file: newest first, kept after the file's row
// is gone, a missing or unreadable detail written as null.
#include "evidence/evidence_view_fixture.h"

namespace kestrova::testing {
namespace {

// Adds nothing to EvidenceViewFixture.
class EvidenceAuditList : public EvidenceViewFixture {};

TEST_F(EvidenceAuditList, EntriesOfOneFileNewestFirst) {
    // The rows are inserted as a1, a3, a2, so the newest-first reply shows an ordering by
    // created_at rather than by insertion. The e-2 entry is left out. No evidence row is needed
    // for any of these entries.
    exec(R"sql(
        INSERT INTO evidence_audit_log VALUES ('a1', 'e-1', 'r-1', 's-1', 'UPLOAD', 'a.pdf', '2026-07-01T08:00:00+00:00');
        INSERT INTO evidence_audit_log VALUES ('a3', 'e-1', 'r-1', 's-1', 'DELETE', NULL, '2026-07-01T10:00:00+00:00');
        INSERT INTO evidence_audit_log VALUES ('a2', 'e-1', 'r-1', 's-1', 'RENAME', 'Giấy phép', '2026-07-01T09:00:00+00:00');
        INSERT INTO evidence_audit_log VALUES ('b1', 'e-2', 'r-1', 's-1', 'UPLOAD', 'b.pdf', '2026-07-01T11:00:00+00:00');
    )sql");
    EXPECT_EQ(ok("cmd_list_evidence_audit", R"({"evidenceId":"e-1"})"),
              R"([{"id":"a3","evidence_id":"e-1","response_id":"r-1","session_id":"s-1","action":"DELETE",)"
              R"("detail":null,"created_at":"2026-07-01T10:00:00+00:00"},)"
              R"({"id":"a2","evidence_id":"e-1","response_id":"r-1","session_id":"s-1","action":"RENAME",)"
              R"("detail":"Giấy phép","created_at":"2026-07-01T09:00:00+00:00"},)"
              R"({"id":"a1","evidence_id":"e-1","response_id":"r-1","session_id":"s-1","action":"UPLOAD",)"
              R"("detail":"a.pdf","created_at":"2026-07-01T08:00:00+00:00"}])");
    // An unknown id gives an empty array, not an error.
    EXPECT_EQ(ok("cmd_list_evidence_audit", R"({"evidenceId":"unknown"})"), "[]");
}

TEST_F(EvidenceAuditList, ADetailOfAnotherKindReadsAsNullButOtherColumnsMustBeText) {
    // A blob in detail is listed as null.
    exec("INSERT INTO evidence_audit_log VALUES ('a1', 'e-1', 'r-1', 's-1', 'NOTE_UPDATE', X'FF', 't')");
    EXPECT_EQ(ok("cmd_list_evidence_audit", R"({"evidenceId":"e-1"})"),
              R"([{"id":"a1","evidence_id":"e-1","response_id":"r-1","session_id":"s-1","action":"NOTE_UPDATE",)"
              R"("detail":null,"created_at":"t"}])");
    // A blob in the action column makes the listing fail, and the error text names "action".
    exec("INSERT INTO evidence_audit_log VALUES ('a2', 'e-1', 'r-1', 's-1', X'00', NULL, 'u')");
    EXPECT_NE(refused("cmd_list_evidence_audit", R"({"evidenceId":"e-1"})").find("action"), std::string::npos);
}

}  // namespace
}  // namespace kestrova::testing
