#pragma once
// Reads a catalog pack archive: every entry in full, in archive order, within limits
// checked while inflating; the four known names at the archive's root are kept.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "pack/pack_manifest.h"

namespace kestrova::pack {

// Packs need only the size of the embedded catalogs, a few megabytes.
inline constexpr uint64_t kMaxPackEntries = 64;
inline constexpr uint64_t kMaxPackEntryBytes = uint64_t{16} << 20;
inline constexpr uint64_t kMaxPackTotalBytes = uint64_t{32} << 20;

// What a pack holds; of repeated names the last one in archive order counts.
struct PackContents {
    std::optional<PackManifest> manifest;
    std::vector<PackChangelogItem> changelog_file_items;
    std::optional<std::string> report_catalog;
    std::optional<std::string> laws_index;
};

// manifest.json and changelog.json are parsed as they are met, so an earlier
// malformed one stops the reading too.
Result<PackContents> read_pack(const std::filesystem::path& path);

}  // namespace kestrova::pack
