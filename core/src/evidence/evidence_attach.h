#pragma once
// Attaching a chosen file to an answer: copied into the answer's evidence
// folder under a new id, hashed while copied, recorded with its history row.
#include <filesystem>
#include <optional>
#include <string>

#include "base/result.h"
#include "base/services.h"
#include "database/sqlite.h"
#include "evidence/evidence_records.h"

namespace kestrova::evidence {

struct AttachInput {
    std::string response_id;
    std::filesystem::path source_path;
    std::optional<std::string> issued_date;
    std::optional<std::string> expiry_date;
    std::optional<std::string> uploaded_by;
};

// The row and its UPLOAD history row are stored together or not at all; a copy
// whose row is not stored is removed.
Result<EvidenceRow> attach_evidence(const db::Db& conn, const Services& services, const AttachInput& input);

}  // namespace kestrova::evidence
