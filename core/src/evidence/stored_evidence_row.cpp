#include "evidence/stored_evidence_row.h"

#include "evidence/evidence_file_type.h"

namespace kestrova::evidence {

EvidenceRow stored_evidence_row(const NewStoredFile& stored, const StoredCopy& copy, const std::string& response_id,
                                const std::string& file_name, std::string uploaded_at) {
    return EvidenceRow{.id = stored.id,
                       .response_id = response_id,
                       .file_name = file_name,
                       .file_path = stored.path.string(),
                       .file_hash = copy.sha256_hex,
                       .uploaded_at = std::move(uploaded_at),
                       .issued_date = std::nullopt,
                       .expiry_date = std::nullopt,
                       .file_type = evidence_file_type(file_name),
                       .display_name = file_name,
                       .storage_name = stored.storage_name,
                       .original_file_name = file_name,
                       .file_size_bytes = copy.size_bytes,
                       .notes = std::nullopt,
                       .uploaded_by = std::nullopt};
}

}  // namespace kestrova::evidence
