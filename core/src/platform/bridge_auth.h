#pragma once
// The browser bridge's guards: a random token per run, and requests taken only
// with its own Host and Origin.
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace kestrova::platform {

inline constexpr std::string_view kTokenCookie = "kestrova_token";

// 64 hexadecimal digits from the system's random source.
Result<std::string> new_token();

struct BridgeAddress {
    int port;
    std::string host() const;    // "127.0.0.1:PORT"
    std::string origin() const;  // "http://127.0.0.1:PORT"
};

// The Host must be the bridge's own; an Origin, when sent, too.
bool own_request(const BridgeAddress& address, std::string_view host, const std::optional<std::string>& origin);

// The fetch metadata of a script loaded by a page of the same origin.
bool own_script_fetch(const std::optional<std::string>& site, const std::optional<std::string>& dest);

// "Bearer TOKEN", compared in constant time.
bool bearer_matches(const std::string& token, const std::optional<std::string>& authorization);

// The token cookie within a Cookie header.
bool cookie_matches(const std::string& token, const std::optional<std::string>& cookie_header);

// Comparison whose time does not depend on where the texts differ.
bool same_secret(std::string_view a, std::string_view b);

}  // namespace kestrova::platform
