#pragma once
// A native message box built from the dialog plug-in's message options.
#include <gtk/gtk.h>

#include "platform/dialogs.h"

namespace kestrova::platform {

// A new modal box over `parent`; the caller runs or shows it and destroys it.
GtkWidget* new_message_box(GtkWindow* parent, const MessageOptions& options);

// Whether a response of that box means OK or Yes.
bool is_affirmative(int response);

}  // namespace kestrova::platform
