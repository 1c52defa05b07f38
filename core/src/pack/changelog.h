#pragma once
// The content changelog: the changes that imported packs carried, and which of them
// the user has not yet seen.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/record.h"
#include "base/result.h"
#include "database/sqlite.h"
#include "base/services.h"
#include "pack/pack_manifest.h"

namespace kestrova::pack {

struct ChangelogItem {
    std::string id;
    std::string pack_version;
    std::string item_type;
    std::optional<std::string> stable_key;
    std::optional<std::string> doc_code;
    std::string summary_vi;
    std::optional<std::string> detail_vi;
    std::string created_at;
};

// The reply form and the columns of `content_changelog` rows as listed.
constexpr auto describe(record::Tag<ChangelogItem>) {
    using record::field;
    using record::Optional;
    using C = ChangelogItem;
    return record::Description{
        "ChangelogItem",
        std::tuple{field("id", &C::id), field("pack_version", &C::pack_version), field("item_type", &C::item_type),
                   field("stable_key", &C::stable_key, Optional), field("doc_code", &C::doc_code, Optional),
                   field("summary_vi", &C::summary_vi), field("detail_vi", &C::detail_vi, Optional),
                   field("created_at", &C::created_at)}};
}

// One row per item, in order, all with one time stamp; an item without a type is
// stored as "CATALOG". The number of rows written.
Result<int64_t> insert_changelog_items(const db::Db& db, const Services& services, std::string_view pack_version,
                                       const std::vector<PackChangelogItem>& items);

// The rows whose version sorts after last_seen_changelog_version (compare_versions),
// by version, then by time of import.
Result<std::vector<ChangelogItem>> list_pending_changelog(const db::Db& db);

// The rows of exactly this version, oldest import first.
Result<std::vector<ChangelogItem>> list_changelog_for_version(const db::Db& db, std::string_view pack_version);

}  // namespace kestrova::pack
