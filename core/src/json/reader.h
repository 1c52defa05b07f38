#pragma once
// Reads JSON text into a Value. Refusals name the fault and where it was found,
// e.g. "expected value at line 1 column 1".
#include <string_view>

#include "json/value.h"
#include "base/result.h"

namespace kestrova::json {

// Deeper nesting than this is refused instead of exhausting the stack.
inline constexpr int kMaxDepth = 128;

Result<Value> parse(std::string_view text);

// " at line L column C", the suffix every positioned refusal carries.
std::string at_position(Position p);

}  // namespace kestrova::json
