#pragma once
// The embedded front-end table, written at build time: one blob of Brotli streams
// and an index of its entries sorted by path (byte-wise).
#include <cstddef>
#include <span>
#include <string_view>

namespace kestrova::platform {

struct AssetEntry {
    std::string_view path;
    std::size_t offset;  // of the stream in the blob
    std::size_t size;    // of the stream
    std::size_t unpacked_size;
};

std::span<const AssetEntry> asset_entries();
std::span<const unsigned char> asset_blob();

}  // namespace kestrova::platform
