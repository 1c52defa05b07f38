#include <gtest/gtest.h>

#include <functional>

#include "base/sparse_archive.h"
#include "pack/pack_archive.h"
#include "pack/pack_fixture.h"

using namespace kestrova;
using kestrova::testing::empty_zip;
using kestrova::testing::full_pack;
using kestrova::testing::manifest_json;
using kestrova::testing::one;
using kestrova::testing::pack_catalog;
using kestrova::testing::PackEntry;
using kestrova::testing::rows;
using kestrova::testing::signature_of;
using kestrova::testing::signed_manifest;
using kestrova::testing::TestManifest;

namespace {

const char* kImported = "Đã import pack 2026.07 (CATALOG_UPDATE) — Official Library đã cập nhật.";
const char* kNoManifest = "Pack thiếu manifest.json.";
const char* kBadFormat = "Định dạng pack không hợp lệ (cần zel-pack-v1).";
const char* kNoSignature = "Pack thiếu chữ ký.";
const char* kBadSignature = "Chữ ký pack không hợp lệ — file có thể bị sửa.";
const char* kNoContent = "Pack không chứa report-catalog.json hoặc laws-index.json.";
const char* kNotUtf8 = "stream did not contain valid UTF-8";
const char* kNoRequirements = "Pack có report-catalog.json không chứa yêu cầu nào.";

const std::string kTwoItems =
    R"([{"itemType":"ADDED","stableKey":"K::3","summaryVi":"Thêm K::3"},{"summaryVi":"Sửa"}])";

// The default manifest with the signature member given as JSON.
std::string manifest_with_signature(const std::string& signature_json) { return manifest_json({}, signature_json); }

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::vector<PackEntry> with(std::vector<PackEntry> entries, std::vector<PackEntry> more) {
    entries.insert(entries.end(), more.begin(), more.end());
    return entries;
}

// A pack whose manifest is the given text, with the catalog and the register.
std::vector<PackEntry> manifest_text(const std::string& text) {
    return {{"manifest.json", text}, {"report-catalog.json", pack_catalog()}, {"laws-index.json", "[]"}};
}

// One byte more than an entry may hold.
std::string oversized() { return std::string(pack::kMaxPackEntryBytes + 1, '\0'); }

// The fixture's archive builder.
using Build = std::function<std::string(const std::vector<PackEntry>&)>;

struct ImportCase {
    std::string name;
    // The archive's bytes.
    std::function<std::string(Build)> archive;
    bool ok;
    // The success message, or the exact refusal.
    std::string text;
    int64_t changelog_count = 0;
};

void PrintTo(const ImportCase& c, std::ostream* os) { *os << c.name; }

std::vector<ImportCase> import_cases() {
    TestManifest wrong_format;
    wrong_format.format = "zel-pack-v2";
    TestManifest no_type;
    no_type.pack_type = std::nullopt;
    TestManifest manifest_items;
    manifest_items.changelog_json = R"([{"summaryVi":"Từ manifest"}])";
    TestManifest signed_for_other;
    signed_for_other.version_label = "2026.08";
    std::string good = signature_of(TestManifest{});
    std::string off_by_one = good;
    off_by_one[10] = off_by_one[10] == '0' ? '1' : '0';
    return {
        {"valid", [](Build b) { return b(full_pack()); }, true, kImported},
        {"upper-case signature",
         [=](Build b) { return b(manifest_text(manifest_with_signature(quoted(upper(good))))); }, true, kImported},
        {"manifest reformatted as an array of its fields",
         [=](Build b) {
             return b(manifest_text(R"(["zel-pack-v1","2026.07","CATALOG_UPDATE","2026-07-01T00:00:00+00:00",")" +
                                    good + R"("])"));
         },
         true, kImported},
        {"manifest with unknown keys and other spacing",
         [=](Build b) {
             return b(
                 manifest_text(R"({"extra":[1,2],"issued_at":"2026-07-01T00:00:00+00:00","signature":")" + good +
                               R"(","pack_type":"CATALOG_UPDATE","version_label":"2026.07","format":"zel-pack-v1"})"));
         },
         true, kImported},
        {"no pack type: empty parentheses", [=](Build b) { return b(full_pack(no_type)); }, true,
         "Đã import pack 2026.07 () — Official Library đã cập nhật."},
        {"laws index only",
         [](Build b) {
             return b({{"manifest.json", signed_manifest({})}, {"laws-index.json", "[]"}});
         },
         true, kImported},
        {"catalog only",
         [](Build b) {
             return b({{"manifest.json", signed_manifest({})}, {"report-catalog.json", pack_catalog()}});
         },
         true, kImported},
        {"changelog.json items win over the manifest's",
         [=](Build b) {
             return b(with(full_pack(manifest_items), {{"changelog.json", kTwoItems}}));
         },
         true, kImported, 2},
        {"an empty changelog.json leaves the manifest's items",
         [=](Build b) {
             return b(with(full_pack(manifest_items), {{"changelog.json", "[]"}}));
         },
         true, kImported, 1},
        {"manifest items alone", [=](Build b) { return b(full_pack(manifest_items)); }, true, kImported, 1},
        {"repeated catalog: the last one counts",
         [](Build b) {
             return b(with(full_pack(), {{"report-catalog.json", pack_catalog()}}));
         },
         true, kImported},

        {"wrong format", [=](Build b) { return b(full_pack(wrong_format)); }, false, kBadFormat},
        {"wrong format and no signature",
         [=](Build b) { return b(manifest_text(manifest_json(wrong_format, std::nullopt))); }, false, kBadFormat},
        {"no signature", [](Build b) { return b(manifest_text(manifest_json({}, std::nullopt))); }, false,
         kNoSignature},
        {"null signature", [](Build b) { return b(manifest_text(manifest_with_signature("null"))); }, false,
         kNoSignature},
        {"signature of other values",
         [=](Build b) { return b(manifest_text(manifest_with_signature(quoted(signature_of(signed_for_other))))); },
         false, kBadSignature},
        {"signature one digit off",
         [=](Build b) { return b(manifest_text(manifest_with_signature(quoted(off_by_one)))); }, false, kBadSignature},
        {"signature followed by a line break",
         [=](Build b) { return b(manifest_text(manifest_with_signature(quoted(good + "\\n")))); }, false,
         kBadSignature},
        {"signature after a blank",
         [=](Build b) { return b(manifest_text(manifest_with_signature(quoted(" " + good)))); }, false, kBadSignature},
        {"empty signature", [=](Build b) { return b(manifest_text(manifest_with_signature(quoted("")))); }, false,
         kBadSignature},

        {"no manifest",
         [](Build b) {
             return b({{"report-catalog.json", pack_catalog()}});
         },
         false, kNoManifest},
        {"manifest inside a folder",
         [](Build b) {
             return b({{"pack/manifest.json", signed_manifest({})}, {"laws-index.json", "[]"}});
         },
         false, kNoManifest},
        {"empty archive", [](Build) { return empty_zip(); }, false, kNoManifest},
        {"neither catalog nor register",
         [](Build b) {
             return b({{"manifest.json", signed_manifest({})}, {"other.json", "{}"}});
         },
         false, kNoContent},

        {"manifest without issued_at",
         [](Build b) { return b(manifest_text(R"({"format":"zel-pack-v1","version_label":"1"})")); }, false,
         "missing field `issued_at` at line 1 column 44"},
        {"manifest with a repeated field",
         [](Build b) { return b(manifest_text("{\n\"format\": \"zel-pack-v1\",\n\"format\": \"x\"\n}")); }, false,
         "duplicate field `format` at line 3 column 8"},
        {"an earlier malformed manifest stops the import",
         [](Build b) {
             return b(with({{"manifest.json", R"({"format":5})"}}, full_pack()));
         },
         false, "invalid type: integer `5`, expected a string at line 1 column 11"},
        {"changelog.json holding an object",
         [](Build b) {
             return b(with(full_pack(), {{"changelog.json", R"({"a":1})"}}));
         },
         false, "invalid type: map, expected a sequence at line 1 column 7"},
        {"changelog item without summaryVi",
         [](Build b) {
             return b(with(full_pack(), {{"changelog.json", R"([{"itemType":"X"}])"}}));
         },
         false, "missing field `summaryVi` at line 1 column 17"},

        {"catalog that is not JSON",
         [](Build b) {
             return b({{"manifest.json", signed_manifest({})}, {"report-catalog.json", "not json"}});
         },
         false, "expected ident at line 1 column 2"},
        {"catalog that is not a catalog document",
         [](Build b) {
             return b({{"manifest.json", signed_manifest({})}, {"report-catalog.json", "{}"}});
         },
         false, "missing field `catalog` at line 1 column 2"},
        {"catalog that is not UTF-8",
         [](Build b) {
             return b({{"manifest.json", signed_manifest({})}, {"report-catalog.json", "{\"a\":\"\xff\"}"}});
         },
         false, kNotUtf8},
        {"register that is not UTF-8",
         [](Build b) {
             return b({{"manifest.json", signed_manifest({})}, {"laws-index.json", "[\"\xc3\"]"}});
         },
         false, kNotUtf8},
        {"register that is not JSON",
         [](Build b) {
             return b({{"manifest.json", signed_manifest({})}, {"laws-index.json", "<html>"}});
         },
         false, "expected value at line 1 column 1"},
        {"catalog without requirements",
         [](Build b) {
             return b({{"manifest.json", signed_manifest({})},
                       {"report-catalog.json", kestrova::testing::test_catalog(std::nullopt, {})},
                       {"laws-index.json", "[]"}});
         },
         false, kNoRequirements},
        {"catalog of another framework",
         [](Build b) {
             return b({{"manifest.json", signed_manifest({})},
                       {"report-catalog.json", kestrova::testing::test_catalog("ZEL_AUDIT", {{"Z::1"}})},
                       {"laws-index.json", "[]"}});
         },
         false, "Catalog không thuộc framework VN_LAW của Official Library: ZEL_AUDIT"},

        {"corrupt entry",
         [](Build b) {
             std::string zip = b(full_pack());
             kestrova::testing::break_checksum(zip, "laws-index.json");
             return zip;
         },
         false, "CRC error"},
        {"not a ZIP archive", [](Build) { return std::string("manifest.json, report-catalog.json"); }, false,
         "Not a zip archive"},
        {"entry larger than allowed",
         [](Build b) {
             return b(with(full_pack(), {{"filler.bin", oversized()}}));
         },
         false, "Một mục của pack vượt quá kích thước cho phép (tối đa 16 MiB): filler.bin"},
        {"entry whose headers understate its size",
         [](Build b) {
             std::string zip = b(with(full_pack(), {{"filler.bin", oversized()}}));
             kestrova::testing::understate_size(zip, "filler.bin", 10);
             return zip;
         },
         false, "Một mục của pack vượt quá kích thước cho phép (tối đa 16 MiB): filler.bin"},
        {"too many entries",
         [](Build b) {
             auto entries = full_pack();
             for (int i = 0; i < 62; ++i) entries.push_back({"extra-" + std::to_string(i) + ".txt", "x"});
             return b(entries);
         },
         false, "Pack có quá nhiều mục (tối đa 64)."},
        {"more than allowed in total",
         [](Build b) {
             std::string part(12 << 20, ' ');
             return b(with(full_pack(), {{"a.bin", part}, {"b.bin", part}, {"c.bin", part}}));
         },
         false, "Pack vượt quá tổng dung lượng cho phép (tối đa 32 MiB)."},
    };
}

class PackImportCases : public kestrova::testing::PackFixture, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(PackImportCases, GivesItsResult) {
    const ImportCase& c = GetParam();
    auto reply = import_bytes(c.archive([this](const std::vector<PackEntry>& e) { return build(e); }));
    ASSERT_EQ(reply.ok, c.ok) << reply.body;
    if (c.ok) {
        auto result = json::parse(reply.body);
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(kestrova::testing::field(*result, "message"), c.text);
        EXPECT_EQ(kestrova::testing::field(*result, "pack_version"), "2026.07");
        EXPECT_EQ(result->find("changelog_count")->as_int(), c.changelog_count);
        EXPECT_EQ(one(db(), "SELECT COUNT(*) FROM content_import_log"), "1");
    } else {
        EXPECT_EQ(reply.body, c.text);
        // Refused before anything was written.
        EXPECT_EQ(catalog_files(), std::vector<std::string>{});
        EXPECT_EQ(one(db(), "SELECT COUNT(*) FROM content_import_log"), "0");
        EXPECT_EQ(one(db(), "SELECT COUNT(*) FROM content_changelog"), "0");
        EXPECT_EQ(official_keys(), (std::vector<std::string>{"K::1", "K::2"}));
    }
}

std::string case_name(const ::testing::TestParamInfo<ImportCase>& info) {
    std::string name;
    for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Packs, PackImportCases, ::testing::ValuesIn(import_cases()), case_name);

class PackImport : public kestrova::testing::PackFixture {};

TEST_F(PackImport, MissingFileIsRefusedWithTheReadersText) {
    auto reply = call("cmd_import_catalog_pack", args({{"path", (env.root.path() / "absent.zel-pack").string()}}));
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.body, "No such file");
}

}  // namespace

namespace {

TEST_F(PackImport, StoresTheFilesTheLibraryTheChangelogAndTheLog) {
    TestManifest m;
    m.changelog_json = R"([{"summaryVi":"Từ manifest","detailVi":"Chi tiết"}])";
    auto entries = full_pack(m);
    entries.push_back(
        {"changelog.json",
         R"([{"itemType":"ADDED","stableKey":"K::3","docCode":"39/2016/NĐ-CP","summaryVi":"Thêm K::3"},{"summaryVi":"Sửa"}])"});
    auto reply = import(entries);
    ASSERT_TRUE(reply.ok) << reply.body;
    EXPECT_EQ(
        reply.body,
        R"({"message":"Đã import pack 2026.07 (CATALOG_UPDATE) — Official Library đã cập nhật.","pack_version":"2026.07","changelog_count":2})");

    // The entries byte for byte, the manifest rewritten indented; no temporary file is left.
    EXPECT_EQ(catalog_files(), (std::vector<std::string>{"laws-index.json", "manifest.json", "report-catalog.json"}));
    EXPECT_EQ(kestrova::testing::read_file(catalog_dir() / "report-catalog.json"), pack_catalog());
    EXPECT_EQ(kestrova::testing::read_file(catalog_dir() / "laws-index.json"), kestrova::testing::kLawsIndex);
    EXPECT_EQ(kestrova::testing::read_file(catalog_dir() / "manifest.json"),
              "{\n"
              "  \"format\": \"zel-pack-v1\",\n"
              "  \"version_label\": \"2026.07\",\n"
              "  \"pack_type\": \"CATALOG_UPDATE\",\n"
              "  \"issued_at\": \"2026-07-01T00:00:00+00:00\",\n"
              "  \"signature\": \"" +
                  signature_of(m) +
                  "\",\n"
                  "  \"changelog\": [\n"
                  "    {\n"
                  "      \"itemType\": null,\n"
                  "      \"stableKey\": null,\n"
                  "      \"docCode\": null,\n"
                  "      \"summaryVi\": \"Từ manifest\",\n"
                  "      \"detailVi\": \"Chi tiết\"\n"
                  "    }\n"
                  "  ]\n"
                  "}");

    EXPECT_EQ(official_keys(), (std::vector<std::string>{"K::1", "K::2", "K::3"}));
    EXPECT_EQ(rows(db(),
                   "SELECT pack_version, item_type, stable_key, doc_code, summary_vi, detail_vi FROM content_changelog "
                   "ORDER BY rowid"),
              (std::vector<std::string>{"2026.07|ADDED|K::3|39/2016/NĐ-CP|Thêm K::3|∅", "2026.07|CATALOG|∅|∅|Sửa|∅"}));
    EXPECT_EQ(rows(db(),
                   "SELECT pack_path, pack_version, report_count, regulation_count = (SELECT COUNT(*) FROM "
                   "regulations), success FROM content_import_log"),
              std::vector<std::string>{pack_path().string() + "|2026.07|3|1|1"});
}

TEST_F(PackImport, LawsOnlyPackKeepsTheEarlierCatalogAndTheLibrary) {
    ASSERT_TRUE(import(full_pack()).ok);
    auto library_before = rows(db(), "SELECT id, stable_key FROM requirements ORDER BY stable_key");
    auto reply = import({{"manifest.json", signed_manifest({})}, {"laws-index.json", "[\"mới\"]"}});
    ASSERT_TRUE(reply.ok) << reply.body;
    EXPECT_EQ(kestrova::testing::read_file(catalog_dir() / "report-catalog.json"), pack_catalog());
    EXPECT_EQ(kestrova::testing::read_file(catalog_dir() / "laws-index.json"), "[\"mới\"]");
    EXPECT_EQ(rows(db(), "SELECT id, stable_key FROM requirements ORDER BY stable_key"), library_before);
    EXPECT_EQ(rows(db(), "SELECT report_count FROM content_import_log ORDER BY rowid"),
              (std::vector<std::string>{"3", "∅"}));
}

TEST_F(PackImport, SamePackTwiceRecordsItsChangelogTwice) {
    auto entries = full_pack();
    entries.push_back({"changelog.json", R"([{"summaryVi":"Một"}])"});
    ASSERT_TRUE(import(entries).ok);
    ASSERT_TRUE(import(entries).ok);
    EXPECT_EQ(one(db(), "SELECT COUNT(DISTINCT id) || '/' || COUNT(*) FROM content_changelog"), "2/2");
    EXPECT_EQ(one(db(), "SELECT COUNT(*) FROM content_import_log"), "2");
}

TEST_F(PackImport, OfRepeatedEntriesTheLastCounts) {
    auto entries = full_pack();
    entries.insert(entries.begin() + 1,
                   {"report-catalog.json", kestrova::testing::test_catalog(std::nullopt, {{"K::9"}})});
    ASSERT_TRUE(import(entries).ok);
    EXPECT_EQ(official_keys(), (std::vector<std::string>{"K::1", "K::2", "K::3"}));
    EXPECT_EQ(kestrova::testing::read_file(catalog_dir() / "report-catalog.json"), pack_catalog());
}

TEST_F(PackImport, ARefusedRebuildLeavesTheEarlierFilesInPlace) {
    ASSERT_TRUE(import(full_pack()).ok);
    auto refused = import({{"manifest.json", signed_manifest({})},
                           {"report-catalog.json", kestrova::testing::test_catalog("ZEL_AUDIT", {{"Z::1"}})},
                           {"laws-index.json", "[\"khác\"]"}});
    ASSERT_FALSE(refused.ok);
    EXPECT_EQ(kestrova::testing::read_file(catalog_dir() / "report-catalog.json"), pack_catalog());
    EXPECT_EQ(kestrova::testing::read_file(catalog_dir() / "laws-index.json"), kestrova::testing::kLawsIndex);
    EXPECT_EQ(catalog_files(), (std::vector<std::string>{"laws-index.json", "manifest.json", "report-catalog.json"}));
}

// An empty catalog used to delete every official requirement with its template links,
// which a later good pack did not bring back.
TEST_F(PackImport, ACatalogWithoutRequirementsLeavesTheLibraryAndItsLinks) {
    ASSERT_TRUE(conn->exec_script("INSERT INTO requirement_templates (requirement_id, template_id) "
                                  "SELECT id, 'tpl-' || stable_key FROM requirements")
                    .ok());
    auto links = rows(db(), "SELECT requirement_id || '|' || template_id FROM requirement_templates ORDER BY 1");
    ASSERT_EQ(links.size(), 2u);
    auto refused = import({{"manifest.json", signed_manifest({})},
                           {"report-catalog.json", kestrova::testing::test_catalog(std::nullopt, {})}});
    EXPECT_EQ(refused.body, kNoRequirements);
    EXPECT_EQ(official_keys(), (std::vector<std::string>{"K::1", "K::2"}));
    ASSERT_TRUE(import(full_pack()).ok);
    EXPECT_EQ(rows(db(), "SELECT requirement_id || '|' || template_id FROM requirement_templates ORDER BY 1"), links);
}

}  // namespace

namespace {

// Only the library holds the directory's names: a pack with too many entries is refused on
// its count before any name is read, within room for half as much again as those names.
TEST(PackArchive, TooManyEntriesAreRefusedBeforeAnyNameIsRead) {
    constexpr std::size_t kCount = 3'000;
    constexpr std::size_t kNameSize = 60'000;
    kestrova::testing::TempDir dir;
    const auto pack = dir.path() / "many.zel-pack";
    kestrova::testing::write_sparse_archive(pack, kCount, kNameSize, false);
    ASSERT_FALSE(HasFatalFailure());

    kestrova::testing::expect_within_room(kCount * kNameSize * 3 / 2 + (32 << 20), [&] {
        auto read = pack::read_pack(pack);
        return !read.ok() && read.error_text() == "Pack có quá nhiều mục (tối đa 64)." ? 0 : 1;
    });
}

}  // namespace
