#include "pack/pack_signature.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>

// The key arrives from the build configuration as hexadecimal text, only in this file.
#ifndef KESTROVA_PACK_KEY_HEX
#error "KESTROVA_PACK_KEY_HEX must be defined by the build configuration"
#endif

namespace kestrova::pack {
namespace {

constexpr std::string_view kKeyHex = KESTROVA_PACK_KEY_HEX;
constexpr size_t kKeyBytes = 31;
static_assert(kKeyHex.size() == 2 * kKeyBytes, "the pack key is 31 bytes");

constexpr unsigned hex_value(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    return static_cast<unsigned>(c - 'A' + 10);
}

constexpr std::array<char, kKeyBytes> decode_key() {
    std::array<char, kKeyBytes> key{};
    for (size_t i = 0; i < kKeyBytes; ++i)
        key[i] = static_cast<char>(hex_value(kKeyHex[2 * i]) << 4 | hex_value(kKeyHex[2 * i + 1]));
    return key;
}

constexpr std::array<char, kKeyBytes> kKey = decode_key();

}  // namespace

std::string hmac_sha256_hex(std::string_view key, std::string_view message) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
         message.size(), digest.data(), &length);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(kDigits[digest[i] >> 4]);
        hex.push_back(kDigits[digest[i] & 0x0f]);
    }
    return hex;
}

std::string pack_signature(std::string_view signed_text) {
    return hmac_sha256_hex(std::string_view(kKey.data(), kKey.size()), signed_text);
}

bool signature_matches(std::string_view given, std::string_view signed_text) {
    std::string expected = pack_signature(signed_text);
    if (given.size() != expected.size()) return false;
    std::string lowered(given);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return CRYPTO_memcmp(lowered.data(), expected.data(), expected.size()) == 0;
}

}  // namespace kestrova::pack
