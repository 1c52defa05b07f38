// The desktop program's entry.
#include "lib/system_services.h"
#include "platform/gtk_desktop.h"
#include "platform/screen_capture.h"

int main(int argc, char** argv) {
    auto services = kestrova::system_services();
    services.capture_screen_png = [](const auto& png) { return kestrova::platform::capture_screen_png(png); };
    return kestrova::platform::run_desktop(argc, argv, services);
}
