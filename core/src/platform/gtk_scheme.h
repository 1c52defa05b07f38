#pragma once
// The window's own protocol: every request is answered from the embedded assets.
#include <webkit2/webkit2.h>

namespace kestrova::platform {

// Registers the scheme as secure and CORS-enabled (not local, which breaks
// module scripts and fetch).
void register_asset_scheme(WebKitWebContext* context);

}  // namespace kestrova::platform
