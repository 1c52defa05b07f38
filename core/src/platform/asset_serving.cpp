#include "platform/asset_serving.h"

#include <array>
#include <utility>

namespace kestrova::platform {
namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%XX" becomes its byte; a "%" not followed by two hex digits stays as it is.
std::string percent_decode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        int hi = s[i] == '%' && i + 2 < s.size() ? hex_digit(s[i + 1]) : -1;
        int lo = hi >= 0 ? hex_digit(s[i + 2]) : -1;
        if (lo >= 0) {
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

std::string_view content_type(std::string_view path, std::string_view body) {
    static constexpr std::string_view png_signature{"\x89PNG\r\n\x1a\n", 8};
    if (body.starts_with(png_signature)) return "image/png";
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> by_extension{{
        {".html", "text/html"},
        {".js", "text/javascript"},
        {".css", "text/css"},
        {".json", "application/json"},
        {".txt", "text/plain"},
    }};
    for (const auto& [extension, type] : by_extension) {
        if (path.ends_with(extension)) return type;
    }
    return "application/octet-stream";
}

}  // namespace

AssetReply serve_from(std::string_view request_path, const AssetLookup& lookup) {
    std::string_view path = request_path.substr(0, request_path.find_first_of("?#"));
    if (path.ends_with('/')) path.remove_suffix(1);
    std::string decoded = percent_decode(path);
    if (decoded.empty()) decoded = "/index.html";

    for (const std::string& candidate : {decoded, decoded + ".html", decoded + "/index.html", std::string("/index.html")}) {
        if (auto body = lookup(candidate)) {
            std::string type(content_type(candidate, *body));
            return AssetReply{200, std::move(type), std::move(*body)};
        }
    }
    return AssetReply{404, "text/plain", "not found"};
}

}  // namespace kestrova::platform
