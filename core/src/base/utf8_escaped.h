#pragma once
#include <string>
#include <string_view>

namespace kestrova {

// The bytes as UTF-8 text for a message, each byte outside a valid sequence, and NUL, which
// no name or message can hold, written as "\x" and two lower-case hex digits: a name that
// is not text is shown as stored.
std::string utf8_escaped(std::string_view bytes);

}  // namespace kestrova
