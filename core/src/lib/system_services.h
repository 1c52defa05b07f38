#pragma once
// The services of a real run, wired from the subsystems below.
#include "base/services.h"

namespace kestrova {

// The user's data folder, the system clock, random v4 UUIDs, fork/exec.
Services system_services();

}  // namespace kestrova
