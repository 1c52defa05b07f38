#pragma once
// The type word of an evidence file, told by how its lower-cased name ends.
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrova::evidence {

// PDF, IMAGE, WORD, EXCEL, TEXT, MARKDOWN, HTML, SVG, VIDEO or FILE.
std::string evidence_file_type(std::string_view file_name);

// Videos larger than this are not attached.
inline constexpr int64_t kVideoLimitBytes = 52'428'800;
inline constexpr const char* kVideoTooLarge = "Video vượt quá 50 MB.";

}  // namespace kestrova::evidence
