#include "platform/screenshot_tour.h"

#include <algorithm>

namespace kestrova::platform {

bool wants_screenshot_tour(const std::vector<std::string>& args) {
    return std::find(args.begin(), args.end(), kTourSwitch) != args.end();
}

}  // namespace kestrova::platform
