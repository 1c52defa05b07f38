// The desktop program's entry.
#include "lib/system_services.h"
#include "platform/gtk_desktop.h"

int main(int argc, char** argv) { return kestrova::platform::run_desktop(argc, argv, kestrova::system_services()); }
