#include "platform/app_context.h"

#include "platform/assets.h"

namespace kestrova::platform {

AppContext build_app_context() {
    return AppContext{WindowConfig{}, main_window_grants(), main_window_scope(), get_asset("/assets/logo-icon.png")};
}

}  // namespace kestrova::platform
