#include <gtest/gtest.h>

#include <set>

#include "library/catalog_reader.h"
#include "library/library_build.h"
#include "library/library_document.h"
#include "library/library_fixture.h"

using namespace kestrova;
using namespace kestrova::library;
using kestrova::testing::rows;
using kestrova::testing::test_catalog;
using kestrova::testing::TestReport;

namespace {

const NewLibrary kOfficial{"OFFICIAL", "Official", std::nullopt, true, {}, {}};

class CatalogBuild : public kestrova::testing::LibraryFixture {
protected:
    Result<LibraryRow> build(const std::string& text, const NewLibrary& spec = kOfficial) {
        return create_library_from_catalog(db(), env.services, text, spec);
    }
    std::string fixture() {
        return kestrova::testing::read_file(std::string(KESTROVA_FIXTURES) + "/small-catalog.json");
    }
};

TEST_F(CatalogBuild, SmallCatalogGivesItsRowsAndLinks) {
    auto library = build(fixture());
    ASSERT_TRUE(library.ok()) << library.error_text();
    EXPECT_EQ(library->requirement_count, 4);
    EXPECT_EQ(library->version_label, "2026-07-01-test");
    EXPECT_TRUE(library->is_locked);

    EXPECT_EQ(
        rows(db(), "SELECT code, name_vi, name_en, sheet_name, sort_order FROM library_modules ORDER BY sort_order"),
        (std::vector<std::string>{"ATLD|An toàn lao động|Occupational safety|01_ATLD|1",
                                  "MT|Môi trường|Environment|02_MT|2"}));
    // The repeated key keeps its first report; a report without sequenceNo takes
    // its position counted over all reports, the skipped one included.
    EXPECT_EQ(
        rows(db(),
             "SELECT r.stable_key, COALESCE(m.code, '∅'), r.sequence_no, r.sort_order, r.legal_refs_json, "
             "COALESCE(r.legal_citation_json, '∅'), COALESCE(r.industry_tags_json, '∅'), r.is_locked "
             "FROM requirements r LEFT JOIN library_modules m ON m.id = r.module_id ORDER BY r.sort_order"),
        (std::vector<std::string>{
            R"x(TEST::2026::01_ATLD::001|ATLD|1|1|["39/2016/NĐ-CP (Điều 5)"]|{"document":"39/2016/NĐ-CP","article":"Điều 5","clause":null}|["GENERAL"]|1)x",
            R"x(TEST::2026::01_ATLD::002|ATLD|2|2|["Luật ATVSLĐ, Điều 76","Luật ATVSLĐ","BHXH"]|∅|∅|1)x",
            R"x(TEST::2026::02_MT::004|MT|4|4|["07/2016/TT-BLĐTBXH","39/2016/NĐ-CP"]|{"document":"39/2016/NĐ-CP","article":"Điều 7","clause":"Khoản 2"}|∅|1)x",
            R"x(TEST::2026::XX::042|∅|42|42|[]|∅|∅|1)x"}));
    // Decree 06 is neither kept nor linked, "BHXH" is too short to link, the two
    // "Luật ATVSLĐ" references share one link, and the skipped report links nothing.
    EXPECT_EQ(rows(db(), "SELECT doc_code, name_vi, status FROM regulations ORDER BY doc_code"),
              (std::vector<std::string>{"07/2016/TT-BLĐTBXH|07/2016/TT-BLĐTBXH|ACTIVE",
                                        "39/2016/NĐ-CP|39/2016/NĐ-CP|ACTIVE", "Luật ATVSLĐ|Luật ATVSLĐ|ACTIVE"}));
    EXPECT_EQ(rows(db(),
                   "SELECT r.stable_key, g.doc_code, COALESCE(l.article, '∅'), COALESCE(l.clause, '∅') "
                   "FROM requirement_regulations l JOIN requirements r ON r.id = l.requirement_id "
                   "JOIN regulations g ON g.id = l.regulation_id ORDER BY r.sort_order, g.doc_code"),
              (std::vector<std::string>{"TEST::2026::01_ATLD::001|39/2016/NĐ-CP|Điều 5|∅",
                                        "TEST::2026::01_ATLD::002|Luật ATVSLĐ|∅|∅",
                                        "TEST::2026::02_MT::004|07/2016/TT-BLĐTBXH|Điều 7|Khoản 2",
                                        "TEST::2026::02_MT::004|39/2016/NĐ-CP|Điều 7|Khoản 2"}));
}

TEST_F(CatalogBuild, RegistrationFollowsTheCatalogFramework) {
    struct Case {
        std::optional<std::string> framework;
        NewLibrary spec;
        const char* stored_framework;
        const char* registered_key;  // nullptr: no key written
        bool becomes_active;
    } cases[] = {
        {std::nullopt, kOfficial, "VN_LAW", "official_library_id", true},
        {"VN_LAW", kOfficial, "VN_LAW", "official_library_id", false},  // active already set by the first
        {"LABOR_ETHIC", kOfficial, "LABOR_ETHIC", "official_library_labor_ethic", false},
        {"", kOfficial, "", nullptr, false},
        {"NO_SUCH_FRAMEWORK", kOfficial, "NO_SUCH_FRAMEWORK", nullptr, false},
        {"ZEL_AUDIT", NewLibrary{"COMPANY", "Copy", "parent", false, "Site 1", "Mô tả"}, "ZEL_AUDIT", nullptr, false},
    };
    std::string first_active;
    for (const auto& c : cases) {
        std::string before = setting("official_library_id") + setting("official_library_labor_ethic") +
                             setting("official_library_zel_audit");
        auto library = build(test_catalog(c.framework, {{"K::1"}}), c.spec);
        ASSERT_TRUE(library.ok()) << library.error_text();
        EXPECT_EQ(rows(db(), "SELECT framework_id FROM libraries WHERE id = ?1", library->id),
                  std::vector<std::string>{c.stored_framework});
        if (c.registered_key) {
            EXPECT_EQ(setting(c.registered_key), library->id);
        } else {
            EXPECT_EQ(setting("official_library_id") + setting("official_library_labor_ethic") +
                          setting("official_library_zel_audit"),
                      before);
        }
        if (first_active.empty()) first_active = library->id;
        EXPECT_EQ(setting("active_library_id"), first_active);
        EXPECT_EQ(c.becomes_active, setting("active_library_id") == library->id);
    }
}

TEST_F(CatalogBuild, AFailedBuildLeavesNothingBehind) {
    ASSERT_TRUE(conn->exec_script("CREATE TRIGGER refuse_004 BEFORE INSERT ON requirements "
                                  "WHEN NEW.stable_key LIKE '%::004' BEGIN SELECT RAISE(ABORT, 'refused 004'); END")
                    .ok());
    auto library = build(fixture());
    ASSERT_FALSE(library.ok());
    EXPECT_EQ(library.error_text(), "refused 004");
    for (const char* table : {"libraries", "library_modules", "requirements", "regulations", "requirement_regulations"})
        EXPECT_EQ(rows(db(), std::string("SELECT COUNT(*) FROM ") + table), std::vector<std::string>{"0"}) << table;
    EXPECT_EQ(setting("official_library_id"), "∅");
    EXPECT_EQ(setting("active_library_id"), "∅");

    auto unreadable = build(R"({"catalog":{}})");
    ASSERT_FALSE(unreadable.ok());
    EXPECT_EQ(unreadable.error_text(), "missing field `code` at line 1 column 13");
}

// Every shipped catalog builds a library with one requirement per stable key,
// one module per category, and a regulation link for every cited document.
class ShippedCatalog : public CatalogBuild, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedCatalog, BuildsWithTheCatalogsCounts) {
    std::filesystem::path file = std::filesystem::path(KESTROVA_REPO_ROOT) / "ui" / "catalog-data" / GetParam();
    if (!std::filesystem::exists(file)) GTEST_SKIP() << file << " does not exist yet";
    std::string text = kestrova::testing::read_file(file);
    auto doc = parse_report_catalog(text);
    ASSERT_TRUE(doc.ok()) << doc.error_text();

    auto library = build(text);
    ASSERT_TRUE(library.ok()) << library.error_text();
    std::set<std::string> keys;
    for (const auto& r : doc->reports) keys.insert(r.stable_key);
    EXPECT_EQ(library->requirement_count, static_cast<int64_t>(keys.size()));
    EXPECT_EQ(library->requirement_count, doc->version.report_count);
    EXPECT_EQ(rows(db(), "SELECT COUNT(*) FROM library_modules WHERE library_id = ?1", library->id),
              std::vector<std::string>{std::to_string(doc->categories.size())});

    std::set<std::string> linked = [&] {
        auto found = rows(db(),
                          "SELECT r.stable_key || '|' || g.doc_code FROM requirement_regulations l "
                          "JOIN requirements r ON r.id = l.requirement_id JOIN regulations g ON g.id = l.regulation_id "
                          "WHERE r.library_id = ?1",
                          library->id);
        return std::set<std::string>(found.begin(), found.end());
    }();
    for (const auto& r : doc->reports)
        if (r.legal_citation && r.legal_citation->document)
            EXPECT_EQ(linked.count(r.stable_key + "|" + *r.legal_citation->document), 1u) << r.stable_key;

    // Written back as a document, the library gives the catalog's items again.
    auto back = library_to_catalog(db(), library->id);
    ASSERT_TRUE(back.ok()) << back.error_text();
    std::set<std::string> back_keys;
    for (const auto& r : back->reports) back_keys.insert(r.stable_key);
    EXPECT_EQ(back_keys, keys);
}

INSTANTIATE_TEST_SUITE_P(Catalogs, ShippedCatalog,
                         ::testing::Values("zel-vn-audit-catalog.json", "labor-ethic-catalog.json",
                                           "construction-legal-catalog.json", "construction-site-catalog.json",
                                           "report-catalog.json", "zel-audit-catalog.json",
                                           "construction-contractor-catalog.json"));

}  // namespace
