#pragma once
#include <string>

namespace kestrova {

// A random version 4 UUID in lower-case hyphenated text.
std::string new_uuid_v4();

}  // namespace kestrova
