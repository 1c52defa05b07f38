#pragma once
// Where screen captures go: the feedback folder, or the folder of marketing
// screenshots named by ZEL_MARKETING_SCREENSHOTS.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/services.h"

namespace kestrova::feedback {

inline constexpr const char* kMarketingVariable = "ZEL_MARKETING_SCREENSHOTS";

// Every character but ASCII letters, digits and "_" becomes one "-", so the name
// never leaves its folder: "Trang chủ" gives "Trang-ch-".
std::string clean_slug(std::string_view slug);

// <feedback folder>/screenshot-<new id>.png
std::filesystem::path feedback_screenshot_path(const Services& services);

// <folder>/<clean slug>.png; the folder is the variable's value taken as is (empty:
// the current directory), else "marketing-screenshots" in the data folder.
std::filesystem::path marketing_screenshot_path(const Services& services,
                                                const std::optional<std::string>& marketing_variable,
                                                std::string_view slug);

// True when an argument, the program's own path included, is exactly
// "--screenshot-tour", or when the variable is set (an empty value counts).
bool screenshot_tour_on(const std::vector<std::string>& arguments,
                        const std::optional<std::string>& marketing_variable);

// The running process's arguments and the variable, each only when valid UTF-8.
std::vector<std::string> process_arguments();
std::optional<std::string> marketing_variable();

}  // namespace kestrova::feedback
