#pragma once
// The setup hook: with "--screenshot-tour" a worker sleeps 0.8 s and then has the
// main loop set the flag in the page of the main web view.
#include <string>
#include <vector>

#include "base/result.h"
#include "platform/gtk_state.h"

namespace kestrova::platform {

// Fails only when the worker cannot be started.
Status setup_app(const std::vector<std::string>& args, DesktopState& state);

}  // namespace kestrova::platform
