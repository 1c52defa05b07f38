#pragma once
// The bytes of a stored IMAGE evidence file, for the page's preview.
#include <cstdint>
#include <string>

#include "base/services.h"
#include "database/sqlite.h"
#include "evidence/evidence_records.h"

namespace kestrova::evidence {

inline constexpr const char* kNotAnImage = "Bằng chứng này không phải là hình ảnh.";
inline constexpr const char* kImageTooLarge = "Hình ảnh quá lớn để xem trước.";
// Far above any photo; bounds what one preview holds in memory.
inline constexpr std::uintmax_t kImagePreviewLimit = std::uintmax_t{64} * 1024 * 1024;

struct PreviewImage {
    std::string content_type;
    std::string bytes;
};

// The item's image when its type is IMAGE, its stored name ends in a raster image
// extension and its file lies inside the evidence folder; nothing else is served.
Result<PreviewImage> read_preview_image(const Services& services, const EvidenceRow& item);

// The same for the item of that id; an unknown id is refused as not found.
Result<PreviewImage> preview_image_of(const db::Db& conn, const Services& services, const std::string& evidence_id);

}  // namespace kestrova::evidence
