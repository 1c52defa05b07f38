#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "base/result.h"

namespace kestrova {

// Starts argv[0] (looked up on PATH) with the given arguments, without a shell,
// detached so that it outlives neither a wait nor a zombie.
Status start_detached(const std::vector<std::string>& argv);

// Runs argv[0] (looked up on PATH) without a shell, stdin and output on /dev/null,
// and waits up to `limit`: its exit status. A child still running then is killed
// and reaped, and the wait answered as an error.
Result<int> run_waited(const std::vector<std::string>& argv, std::chrono::milliseconds limit);

}  // namespace kestrova
