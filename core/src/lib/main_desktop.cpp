// The desktop program's entry.
#include "lib/system_services.h"
#include "platform/assets.h"
#include "platform/gtk_desktop.h"
#include "platform/screen_capture.h"

int main(int argc, char** argv) {
    auto services = kestrova::system_services();
    services.capture_screen_png = [](const auto& png) { return kestrova::platform::capture_screen_png(png); };
    services.shipped_catalog_file = [](std::string_view name) {
        return kestrova::platform::get_asset("/catalog/" + std::string(name));
    };
    return kestrova::platform::run_desktop(argc, argv, services);
}
