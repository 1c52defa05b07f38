#pragma once
// The manifest of a catalog pack and the changelog items that a pack carries.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace kestrova::pack {

inline constexpr std::string_view kPackFormat = "zel-pack-v1";

// One change of a pack, from the manifest's `changelog` or from changelog.json.
struct PackChangelogItem {
    std::optional<std::string> item_type;
    std::optional<std::string> stable_key;
    std::optional<std::string> doc_code;
    std::string summary_vi;
    std::optional<std::string> detail_vi;
};

struct PackManifest {
    std::string format;
    std::string version_label;
    std::string pack_type;
    std::string issued_at;
    std::optional<std::string> signature;
    std::vector<PackChangelogItem> changelog;
};

// The text must be one JSON value with nothing but blanks after it.
Result<PackManifest> parse_pack_manifest(std::string_view text);
// changelog.json: an array of changelog items.
Result<std::vector<PackChangelogItem>> parse_changelog_json(std::string_view text);

// What the signature covers: the compact JSON object of format, issued_at, pack_type
// and version_label, rebuilt from the parsed values.
std::string signed_text(const PackManifest& m);

// The manifest as stored in the catalog folder, indented.
std::string pack_manifest_json(const PackManifest& m);

}  // namespace kestrova::pack
