#pragma once
// The desktop program: the window on GTK and WebKitGTK around the core.
#include "base/services.h"

namespace kestrova::platform {

// Builds the context on its own thread, opens the window, runs the main loop and
// writes the exit backup after the window has closed, also when SIGTERM or SIGINT
// closed it. Start-up failures print one line to stderr and answer 101.
int run_desktop(int argc, char** argv, const Services& services);

}  // namespace kestrova::platform
