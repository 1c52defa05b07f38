#pragma once
#include <string>

#include "base/services.h"

namespace kestrova::database {

// UTC RFC 3339 with "+00:00"; the fraction left out when zero, else 3, 6 or 9 digits.
std::string now_rfc3339(Instant t);

// "%Y%m%d-%H%M%S" in UTC, for file names.
std::string file_stamp(Instant t);

}  // namespace kestrova::database
