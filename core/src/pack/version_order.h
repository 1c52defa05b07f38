#pragma once
#include <string_view>

namespace kestrova::pack {

// Orders pack versions by their dot-separated segments: two segments that are both
// numbers compare as numbers (2026.10 after 2026.9), others byte by byte; when one
// version runs out of segments first, it sorts first. Negative, zero or positive.
int compare_versions(std::string_view a, std::string_view b);

}  // namespace kestrova::pack
