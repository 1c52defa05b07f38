#pragma once
// The rule by which the page's requests are answered from a table of files.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/assets.h"

namespace kestrova::platform {

using AssetLookup = std::function<std::optional<std::string>(std::string_view path)>;

// The query and fragment ignored, one trailing "/" dropped, percent-decoded, "" taken as
// "/index.html"; then the first of the path, path + ".html", path + "/index.html" and
// "/index.html" that `lookup` finds, with status 200 and its content type.
AssetReply serve_from(std::string_view request_path, const AssetLookup& lookup);

}  // namespace kestrova::platform
