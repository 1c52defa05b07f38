#include "evidence/evidence_preview_text.h"

#include "base/utf8.h"
#include "evidence/evidence_paths.h"
#include "evidence/evidence_stored_bytes.h"

namespace kestrova::evidence {
namespace {

constexpr const char* kNotUtf8 = "the file is not valid UTF-8 text";

bool valid_utf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        CodePoint c = decode_utf8(s, i);
        if (!c.valid) return false;
        i += c.length;
    }
    return true;
}

}  // namespace

Result<std::string> read_evidence_text(const Services& services, const EvidenceRow& item) {
    if (item.file_type != "TEXT" && item.file_type != "MARKDOWN") return error(kTextPreviewOnly);
    auto path = trusted_stored_path(services, item.file_path);
    if (!path) return error(missing_file_text());
    KV_ASSIGN(std::string text, read_stored_bytes(*path, kTextPreviewLimit, kTextTooLarge));
    if (!valid_utf8(text)) return error(kNotUtf8);
    return text;
}

}  // namespace kestrova::evidence
