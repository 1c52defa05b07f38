#pragma once
// The embedded front end: its files by path, and the rule by which requests are served.
#include <optional>
#include <string>
#include <string_view>

namespace kestrova::platform {

// The unpacked bytes of the entry with exactly this path ("/index.html"), or nothing.
// Decompresses on every call.
std::optional<std::string> get_asset(std::string_view path);

struct AssetReply {
    int status;
    std::string content_type;
    std::string body;
};

// Answers a request path of the page: the query and fragment ignored, one trailing "/"
// dropped, percent-decoded; then the path, path + ".html", path + "/index.html" and
// finally "/index.html". Transports add their own headers.
AssetReply serve_asset(std::string_view request_path);

}  // namespace kestrova::platform
