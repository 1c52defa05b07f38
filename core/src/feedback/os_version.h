#pragma once
// The operating system's own description, recorded with feedback.
#include <optional>
#include <string>
#include <string_view>

namespace kestrova::feedback {

// The PRETTY_NAME of /etc/os-release and the kernel's name and release.
std::string os_version_text();

// The same from given parts: "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-21-amd64";
// a part that is missing or blank is left out.
std::string os_version_from(std::optional<std::string_view> os_release, std::string_view kernel_name,
                            std::string_view kernel_release);

}  // namespace kestrova::feedback
