#include "feedback/screenshot_files.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "base/utf8.h"
#include "feedback/feedback_store.h"

namespace kestrova::feedback {
namespace {

bool is_slug_char(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool is_utf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        auto cp = decode_utf8(s, i);
        if (!cp.valid) return false;
        i += cp.length;
    }
    return true;
}

}  // namespace

std::string clean_slug(std::string_view slug) {
    std::string out;
    for (size_t i = 0; i < slug.size();) {
        auto cp = decode_utf8(slug, i);
        out += is_slug_char(cp.value) && cp.valid ? static_cast<char>(cp.value) : '-';
        i += cp.length;
    }
    return out;
}

std::filesystem::path feedback_screenshot_path(const Services& services) {
    return feedback_folder(services) / ("screenshot-" + services.new_id() + ".png");
}

std::filesystem::path marketing_screenshot_path(const Services& services,
                                                const std::optional<std::string>& marketing_variable,
                                                std::string_view slug) {
    auto folder = marketing_variable ? std::filesystem::path(*marketing_variable)
                                     : services.app_data_dir() / "marketing-screenshots";
    auto name = clean_slug(slug) + ".png";
    return folder.empty() ? std::filesystem::path(name) : folder / name;
}

bool screenshot_tour_on(const std::vector<std::string>& arguments,
                        const std::optional<std::string>& marketing_variable) {
    return std::find(arguments.begin(), arguments.end(), "--screenshot-tour") != arguments.end() ||
           marketing_variable.has_value();
}

std::vector<std::string> process_arguments() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> arguments;
    for (std::string argument; std::getline(in, argument, '\0');)
        if (is_utf8(argument)) arguments.push_back(argument);
    return arguments;
}

std::optional<std::string> marketing_variable() {
    const char* value = std::getenv(kMarketingVariable);
    if (value == nullptr || !is_utf8(value)) return std::nullopt;
    return std::string(value);
}

}  // namespace kestrova::feedback
