#include "evidence/evidence_preview_image.h"

#include <array>
#include <string_view>
#include <utility>

#include "evidence/evidence_paths.h"
#include "evidence/evidence_store.h"
#include "evidence/evidence_stored_bytes.h"

namespace kestrova::evidence {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kImageTypes = {{
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".webp", "image/webp"},
    {".gif", "image/gif"},
    {".bmp", "image/bmp"},
}};

std::string ascii_lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

Result<PreviewImage> read_preview_image(const Services& services, const EvidenceRow& item) {
    if (item.file_type != "IMAGE") return error(kNotAnImage);
    auto path = trusted_stored_path(services, item.file_path);
    if (!path) return error(missing_file_text());
    // Judged on the stored copy's own name, which is what is read.
    const std::string extension = ascii_lower(path->extension().string());
    for (const auto& [suffix, content_type] : kImageTypes) {
        if (extension != suffix) continue;
        KV_ASSIGN(std::string bytes, read_stored_bytes(*path, kImagePreviewLimit, kImageTooLarge));
        return PreviewImage{std::string(content_type), std::move(bytes)};
    }
    return error(kNotAnImage);
}

Result<PreviewImage> preview_image_of(const db::Db& conn, const Services& services, const std::string& evidence_id) {
    KV_ASSIGN(auto item, get_evidence(conn, evidence_id));
    if (!item) return error(kEvidenceNotFound);
    return read_preview_image(services, *item);
}

}  // namespace kestrova::evidence
