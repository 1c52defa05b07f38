#pragma once
#include <string>
#include <vector>

#include "base/result.h"

namespace kestrova {

// Starts argv[0] (looked up on PATH) with the given arguments, without a shell,
// detached so that it outlives neither a wait nor a zombie.
Status start_detached(const std::vector<std::string>& argv);

}  // namespace kestrova
