#include "platform/assets.h"

#include <brotli/decode.h>

#include <algorithm>

#include "platform/asset_serving.h"
#include "platform/asset_table.h"

// Bounds of the blob that assets_blob.S includes.
extern "C" const unsigned char kestrova_asset_blob[];
extern "C" const unsigned char kestrova_asset_blob_end[];

namespace kestrova::platform {

std::span<const unsigned char> asset_blob() {
    return {kestrova_asset_blob, static_cast<std::size_t>(kestrova_asset_blob_end - kestrova_asset_blob)};
}

namespace {

const AssetEntry* find_entry(std::string_view path) {
    auto entries = asset_entries();
    auto it = std::lower_bound(entries.begin(), entries.end(), path,
                               [](const AssetEntry& e, std::string_view p) { return e.path < p; });
    if (it == entries.end() || it->path != path) return nullptr;
    return &*it;
}

}  // namespace

std::optional<std::string> get_asset(std::string_view path) {
    const AssetEntry* entry = find_entry(path);
    if (entry == nullptr) return std::nullopt;
    std::string out(entry->unpacked_size, '\0');
    std::size_t decoded = out.size();
    auto result = BrotliDecoderDecompress(entry->size, asset_blob().data() + entry->offset, &decoded,
                                          reinterpret_cast<uint8_t*>(out.data()));
    if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != out.size()) return std::nullopt;
    return out;
}

AssetReply serve_asset(std::string_view request_path) { return serve_from(request_path, get_asset); }

}  // namespace kestrova::platform
