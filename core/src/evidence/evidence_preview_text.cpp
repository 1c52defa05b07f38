#include "evidence/evidence_preview_text.h"

#include "base/utf8.h"
#include "evidence/evidence_paths.h"
#include "evidence/evidence_stored_bytes.h"

namespace kestrova::evidence {
namespace {

constexpr const char* kNotUtf8 = "the file is not valid UTF-8 text";

}  // namespace

Result<std::string> read_evidence_text(const Services& services, const EvidenceRow& item) {
    if (item.file_type != "TEXT" && item.file_type != "MARKDOWN") return error(kTextPreviewOnly);
    auto path = trusted_stored_path(services, item.file_path);
    if (!path) return error(missing_file_text());
    KV_ASSIGN(std::string text, read_stored_bytes(*path, kTextPreviewLimit, kTextTooLarge));
    if (!is_valid_utf8(text)) return error(kNotUtf8);
    return text;
}

}  // namespace kestrova::evidence
