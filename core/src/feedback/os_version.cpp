#include "feedback/os_version.h"

#include <sys/utsname.h>

#include <fstream>
#include <sstream>

#include "base/utf8_lossy.h"

namespace kestrova::feedback {
namespace {

std::string_view trimmed(std::string_view s) {
    const auto blank = " \t\r\n";
    auto first = s.find_first_not_of(blank);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blank) - first + 1);
}

// PRETTY_NAME="Debian GNU/Linux 12 (bookworm)": the value without its quotes.
std::string pretty_name(std::string_view os_release) {
    constexpr std::string_view key = "PRETTY_NAME=";
    while (!os_release.empty()) {
        auto end = os_release.find('\n');
        auto line = trimmed(os_release.substr(0, end));
        os_release = end == std::string_view::npos ? std::string_view{} : os_release.substr(end + 1);
        if (!line.starts_with(key)) continue;
        auto value = line.substr(key.size());
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return std::string(trimmed(value));
    }
    return {};
}

}  // namespace

std::string os_version_from(std::optional<std::string_view> os_release, std::string_view kernel_name,
                            std::string_view kernel_release) {
    std::string name = os_release ? pretty_name(*os_release) : std::string();
    std::string kernel(trimmed(kernel_name));
    auto release = trimmed(kernel_release);
    if (!release.empty()) kernel += kernel.empty() ? std::string(release) : " " + std::string(release);
    if (name.empty()) return kernel;
    if (kernel.empty()) return name;
    return name + ", " + kernel;
}

std::string os_version_text() {
    std::optional<std::string> os_release;
    if (std::ifstream in("/etc/os-release", std::ios::binary); in) {
        std::stringstream text;
        text << in.rdbuf();
        os_release = text.str();
    }
    struct utsname names {};
    if (::uname(&names) != 0) return utf8_lossy(os_version_from(os_release, {}, {}));
    return utf8_lossy(os_version_from(os_release, names.sysname, names.release));
}

}  // namespace kestrova::feedback
