#pragma once
// The page's read-only view of one stored evidence image, the same path in both
// shells: /__kestrova__/evidence-preview/<evidence id>.
#include <optional>
#include <string>
#include <string_view>

#include "base/services.h"
#include "platform/assets.h"

namespace kestrova::platform {

inline constexpr std::string_view kEvidencePreviewPrefix = "/__kestrova__/evidence-preview/";

// The evidence id of a preview request (query and fragment ignored), or none when
// the path is not the preview route.
std::optional<std::string> evidence_preview_id(std::string_view target);

// The image with 200; 404 with the refusal text for a malformed or unknown id, an
// item that is not an image or a file outside the evidence folder; 500 when the
// database cannot be opened.
AssetReply serve_evidence_preview(const Services& services, const std::string& evidence_id);

}  // namespace kestrova::platform
