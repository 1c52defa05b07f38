#include "platform/bridge_auth.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

namespace kestrova::platform {

Result<std::string> new_token() {
    unsigned char bytes[32];
    size_t got = 0;
    while (got < sizeof bytes) {
        ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return error(std::string("no random source: ") + std::strerror(errno));
        got += static_cast<size_t>(n);
    }
    static const char* hex = "0123456789abcdef";
    std::string token;
    for (unsigned char b : bytes) {
        token += hex[b >> 4];
        token += hex[b & 0xF];
    }
    return token;
}

std::string BridgeAddress::host() const { return "127.0.0.1:" + std::to_string(port); }
std::string BridgeAddress::origin() const { return "http://" + host(); }

bool own_request(const BridgeAddress& address, std::string_view host, const std::optional<std::string>& origin) {
    return host == address.host() && (!origin || *origin == address.origin());
}

bool own_script_fetch(const std::optional<std::string>& site, const std::optional<std::string>& dest) {
    return site == "same-origin" && dest == "script";
}

bool same_secret(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

bool bearer_matches(const std::string& token, const std::optional<std::string>& authorization) {
    constexpr std::string_view prefix = "Bearer ";
    if (!authorization || !authorization->starts_with(prefix)) return false;
    return same_secret(std::string_view(*authorization).substr(prefix.size()), token);
}

bool cookie_matches(const std::string& token, const std::optional<std::string>& cookie_header) {
    if (!cookie_header) return false;
    std::string_view rest(*cookie_header);
    while (!rest.empty()) {
        auto end = rest.find(';');
        std::string_view pair = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
        auto eq = pair.find('=');
        if (eq != std::string_view::npos && pair.substr(0, eq) == kTokenCookie &&
            same_secret(pair.substr(eq + 1), token))
            return true;
    }
    return false;
}

}  // namespace kestrova::platform
