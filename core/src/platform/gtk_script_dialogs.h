#pragma once
// The page's window.alert and window.confirm as native boxes: alert returns at
// once, confirm returns the user's answer.
#include <webkit2/webkit2.h>

namespace kestrova::platform {

void connect_script_dialogs(WebKitWebView* view, GtkWindow* parent);

}  // namespace kestrova::platform
