#pragma once
// Files dropped on the web view: their paths go to the page as the file drop event
// (file_drop_script.h), while WebKit goes on giving the page its own drag events,
// so the page sees the drag enter, move and leave as usual.
#include <webkit2/webkit2.h>

namespace kestrova::platform {

// Watches the drops on `view` for as long as it lives.
void watch_file_drops(WebKitWebView* view);

}  // namespace kestrova::platform
