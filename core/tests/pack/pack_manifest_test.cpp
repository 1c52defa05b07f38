#include "pack/pack_manifest.h"

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

struct ManifestCase {
    std::string text;
    // The refusal, or empty when the manifest is read.
    std::string refusal;
};

TEST(PackManifestReading, FollowsTheRecordRules) {
    const std::vector<ManifestCase> cases{
        {R"({"format":"f","version_label":"v","issued_at":"i"})", ""},
        {R"({"format":"f","version_label":"v","issued_at":"i","signature":null,"changelog":[]})", ""},
        {R"(["f","v","t","i"])", "invalid length 4, expected struct PackManifest with 6 elements at line 1 column 17"},
        {R"(["f","v","t","i",null])", ""},
        {R"(["f","v"])", "invalid length 2, expected struct PackManifest with 6 elements at line 1 column 9"},
        {R"(["f","v","t","i",null,[],1])", "invalid length 7, expected fewer elements in array at line 1 column 27"},
        {R"({"format":"f","version_label":"v","issued_at":"i","pack_type":null})",
         "invalid type: null, expected a string at line 1 column 66"},
        {R"({"format":"f","version_label":"v","issued_at":"i","changelog":null})",
         "invalid type: null, expected a sequence at line 1 column 66"},
        {R"({"format":"f","version_label":"v","issued_at":"i","changelog":[{"summaryVi":1}]})",
         "invalid type: integer `1`, expected a string at line 1 column 77"},
        {R"({"format":"f","version_label":"v","issued_at":"i","changelog":[["a","b","c"]]})",
         "invalid length 3, expected struct PackChangelogItem with 5 elements at line 1 column 76"},
        {R"({"format":"f"} x)", "trailing characters at line 1 column 16"},
        {R"("zel-pack-v1")", "invalid type: string \"zel-pack-v1\", expected struct PackManifest at line 1 column 13"},
    };
    for (const auto& c : cases) {
        auto m = pack::parse_pack_manifest(c.text);
        EXPECT_EQ(m.ok() ? "" : m.error_text(), c.refusal) << c.text;
    }
}

TEST(PackManifestReading, ChangelogItemsKeepTheirValues) {
    auto items = pack::parse_changelog_json(
        R"([{"itemType":"T","stableKey":"K","docCode":"D","summaryVi":"S","detailVi":"X","other":1},[null,null,null,"S2",null]])");
    ASSERT_TRUE(items.ok()) << items.error_text();
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ((*items)[0].item_type, "T");
    EXPECT_EQ((*items)[0].stable_key, "K");
    EXPECT_EQ((*items)[0].doc_code, "D");
    EXPECT_EQ((*items)[0].summary_vi, "S");
    EXPECT_EQ((*items)[0].detail_vi, "X");
    EXPECT_EQ((*items)[1].item_type, std::nullopt);
    EXPECT_EQ((*items)[1].summary_vi, "S2");
}

TEST(PackManifestReading, StoredManifestLeavesOutAnAbsentSignature) {
    pack::PackManifest m{"zel-pack-v1", "1", "", "i", std::nullopt, {}};
    EXPECT_EQ(pack::pack_manifest_json(m),
              "{\n  \"format\": \"zel-pack-v1\",\n  \"version_label\": \"1\",\n  \"pack_type\": \"\",\n"
              "  \"issued_at\": \"i\",\n  \"changelog\": []\n}");
}

}  // namespace
