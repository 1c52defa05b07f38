#pragma once
// The window icon, made from the embedded logo.
#include <gtk/gtk.h>

#include <optional>
#include <string>

namespace kestrova::platform {

// Decodes `png` off the main thread, which meanwhile serves the starting web process, and
// from the main loop sets the scaled result as the icon of `window` (if it still exists)
// and of every window made later. Decodes in place when no thread can be started.
// Nothing happens without a logo or when it does not decode.
void set_window_icon_soon(GtkWindow* window, const std::optional<std::string>& png);

}  // namespace kestrova::platform
