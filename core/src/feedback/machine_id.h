#pragma once
// The machine identifier recorded with feedback: a random id made once per
// installation and kept in the data folder, never the system's own machine id.
#include <string>

#include "base/services.h"

namespace kestrova::feedback {

// Reads "machine-id" in the data folder, making it on first use. When it cannot be
// kept, the fresh id serves this call alone.
std::string machine_id(const Services& services);

}  // namespace kestrova::feedback
