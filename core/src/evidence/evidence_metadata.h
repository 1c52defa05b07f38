#pragma once
// Edits of one descriptive column of an item: its shown name, notes and dates.
// The file is not touched.
#include <optional>
#include <string>

#include "base/result.h"
#include "base/services.h"
#include "database/sqlite.h"
#include "evidence/evidence_records.h"

namespace kestrova::evidence {

inline constexpr const char* kBlankDisplayName = "Tên hiển thị không được để trống.";

// The name without Unicode white space at its ends; a blank name is refused
// before the item is looked up. Writes a RENAME history row.
Result<EvidenceRow> rename_evidence(const db::Db& conn, const Services& services, const std::string& evidence_id,
                                    const std::string& display_name);

// Stored as given; none clears. Writes a NOTE_UPDATE history row.
Result<EvidenceRow> update_evidence_notes(const db::Db& conn, const Services& services,
                                          const std::string& evidence_id, const std::optional<std::string>& notes);

// Dates are stored as given, unparsed; none clears. No history row.
Result<EvidenceRow> update_evidence_expiry(const db::Db& conn, const Services& services,
                                           const std::string& evidence_id,
                                           const std::optional<std::string>& expiry_date);
Result<EvidenceRow> update_evidence_issued(const db::Db& conn, const Services& services,
                                           const std::string& evidence_id,
                                           const std::optional<std::string>& issued_date);

}  // namespace kestrova::evidence
