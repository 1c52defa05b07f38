#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kestrova::assessment {

// True when the UTF-8 text is empty after trimming Unicode white space
// (the White_Space property: blanks, tabs, line breaks, no-break and ideographic
// spaces). Bytes that are not valid UTF-8 count as content.
bool is_blank(std::string_view text);
// Absent counts as blank.
bool is_blank(const std::optional<std::string>& text);

}  // namespace kestrova::assessment
