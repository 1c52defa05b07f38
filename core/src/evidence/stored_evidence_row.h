#pragma once
// The row of a file just stored for an answer.
#include <string>

#include "evidence/evidence_copy.h"
#include "evidence/evidence_paths.h"
#include "evidence/evidence_records.h"

namespace kestrova::evidence {

// Stored under `file_name`: its type read from the name, the name as display and
// original name; no dates, notes or uploader, which the caller sets where it has them.
EvidenceRow stored_evidence_row(const NewStoredFile& stored, const StoredCopy& copy, const std::string& response_id,
                                const std::string& file_name, std::string uploaded_at);

}  // namespace kestrova::evidence
