#pragma once
// The catalog pack signature: HMAC-SHA256 under the key fixed when the program is built.
#include <string>
#include <string_view>

namespace kestrova::pack {

// HMAC-SHA256 (RFC 2104) of the message under the key, as 64 lower-case hexadecimal digits.
std::string hmac_sha256_hex(std::string_view key, std::string_view message);

// The signature of a signed text under the build's pack key.
std::string pack_signature(std::string_view signed_text);

// Whether `given`, read without regard to the case of its letters, is the signature of
// the signed text; the digits are compared in constant time, nothing is trimmed.
bool signature_matches(std::string_view given, std::string_view signed_text);

}  // namespace kestrova::pack
