#pragma once
// The application's reverse-domain identifier, from which its folders are named.
#include <string_view>

namespace kestrova::platform {

inline constexpr std::string_view kIdentifier = "vn.kestrova.checker";

}  // namespace kestrova::platform
