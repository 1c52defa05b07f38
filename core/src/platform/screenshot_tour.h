#pragma once
// The "--screenshot-tour" switch: 0.8 s after start the page of the main window
// gets the global flag window.__ZEL_SCREENSHOT_TOUR__.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::platform {

inline constexpr std::string_view kTourSwitch = "--screenshot-tour";
inline constexpr std::string_view kTourScript = "window.__ZEL_SCREENSHOT_TOUR__ = true";
inline constexpr std::chrono::milliseconds kTourDelay{800};

// Whether one argument, the program's own path included, is exactly the switch.
bool wants_screenshot_tour(const std::vector<std::string>& args);

}  // namespace kestrova::platform
