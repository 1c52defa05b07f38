#pragma once
// How a refusal names the value that was sent: "null", "integer `5`",
// "string \"a\"", "map" …
#include <string>

#include "json/value.h"

namespace kestrova::json {

std::string describe_unexpected(const Value& v);
// An integer value's digits, signed or unsigned.
std::string integer_text(const Value& v);

}  // namespace kestrova::json
