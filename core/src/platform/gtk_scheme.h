#pragma once
// The window's own protocol: requests are answered from the embedded assets, and
// the evidence preview path from the evidence folder.
#include <webkit2/webkit2.h>

#include "base/services.h"

namespace kestrova::platform {

// Registers the scheme as secure and CORS-enabled (not local, which breaks
// module scripts and fetch).
// `services` must outlive the context.
void register_asset_scheme(WebKitWebContext* context, const Services& services);

}  // namespace kestrova::platform
