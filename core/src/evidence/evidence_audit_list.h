#pragma once
// The history of one evidence file, kept after the file's row is gone.
#include <string>
#include <vector>

#include "database/sqlite.h"
#include "evidence/evidence_records.h"

namespace kestrova::evidence {

// The file's audit entries, newest first; none for an unknown id.
Result<std::vector<EvidenceAuditEntry>> list_evidence_audit(db::Db& db, const std::string& evidence_id);

}  // namespace kestrova::evidence
