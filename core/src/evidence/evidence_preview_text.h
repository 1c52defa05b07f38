#pragma once
// The text of a stored TEXT or MARKDOWN evidence file, for its preview.
#include <cstdint>
#include <string>

#include "base/services.h"
#include "evidence/evidence_records.h"

namespace kestrova::evidence {

inline constexpr const char* kTextPreviewOnly = "Chỉ hỗ trợ đọc file TXT/Markdown.";
inline constexpr const char* kTextTooLarge = "File văn bản quá lớn để xem trước (tối đa 512 KB).";
inline constexpr std::uintmax_t kTextPreviewLimit = 524288;

// The file's UTF-8 text unchanged (line ends, a byte-order mark and all). The type
// is judged before the file is looked at; a stored path outside the evidence folder
// reads as a missing file.
Result<std::string> read_evidence_text(const Services& services, const EvidenceRow& item);

}  // namespace kestrova::evidence
