#pragma once
// Threads with a chosen stack size, started through pthreads so that a failure
// to start is a value.
#include <cstddef>
#include <functional>

#include "base/result.h"

namespace kestrova::platform {

inline constexpr std::size_t kContextStack = 8 * 1024 * 1024;
inline constexpr std::size_t kWorkerStack = 2 * 1024 * 1024;

// Runs `work` on a new thread and waits for it. Fails with the system's error
// text when the thread cannot be started.
Status run_on_thread(std::size_t stack_size, std::function<void()> work);

// Starts `work` on a new thread that nobody waits for.
Status spawn_detached(std::size_t stack_size, std::function<void()> work);

}  // namespace kestrova::platform
