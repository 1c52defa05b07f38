#include "library/library_document.h"

#include <gtest/gtest.h>

#include "library/catalog_reader.h"
#include "library/legal_refs.h"
#include "library/library_build.h"
#include "library/library_fixture.h"

using namespace kestrova;
using namespace kestrova::library;
using kestrova::testing::field;
using kestrova::testing::rows;

namespace {

class LibraryDocument : public kestrova::testing::LibraryFixture {
protected:
    std::string build(const std::string& text, const char* lib_type = "OFFICIAL") {
        auto library = create_library_from_catalog(db(), env.services, text,
                                                   NewLibrary{lib_type, "Thư viện", std::nullopt, true, {}, {}});
        EXPECT_TRUE(library.ok()) << library.error_text();
        return library.ok() ? library->id : "";
    }
    std::string document(const std::string& id) {
        auto r = call("cmd_load_library_catalog", args({{"libraryId", id}}));
        EXPECT_TRUE(r.ok) << r.body;
        auto text = json::parse(r.body);  // the reply is the document as one JSON string
        return text.ok() && text->is_string() ? text->as_string() : "";
    }
};

TEST_F(LibraryDocument, WrittenBackAndReadAgainGivesTheSameItems) {
    std::string fixture = kestrova::testing::read_file(std::string(KESTROVA_FIXTURES) + "/small-catalog.json");
    auto original = parse_report_catalog(fixture);
    ASSERT_TRUE(original.ok());
    std::string first_text = document(build(fixture));
    auto first = parse_report_catalog(first_text);
    ASSERT_TRUE(first.ok()) << first.error_text();

    EXPECT_EQ(first->categories, original->categories);
    ASSERT_EQ(first->reports.size(), 4u);
    EXPECT_EQ(first->version.report_count, 4);
    for (const auto& r : first->reports) {
        auto same = std::find_if(original->reports.begin(), original->reports.end(),
                                 [&](const CatalogReport& o) { return o.stable_key == r.stable_key; });
        ASSERT_NE(same, original->reports.end());
        EXPECT_EQ(r.title_vi, same->title_vi);
        EXPECT_EQ(r.legal_citation, same->legal_citation);
        EXPECT_EQ(r.weight, same->weight);
        EXPECT_EQ(r.legal_references, drop_decree06_references(same->legal_references));
        EXPECT_FALSE(r.industry_tags.has_value());
    }
    // Building from the written document and writing it again changes nothing but the library's name.
    std::string second_text = document(build(first_text));
    EXPECT_EQ(second_text, first_text);
}

TEST_F(LibraryDocument, FillsWhatTheRowsLeaveOpen) {
    std::string id = build(kestrova::testing::test_catalog(std::nullopt, {{"K::1"}, {"K::2"}, {"K::3", "B"}}));
    ASSERT_TRUE(conn->exec_script(R"sql(
        UPDATE libraries SET version_label = NULL, framework_id = NULL;
        UPDATE library_modules SET name_en = NULL, sheet_name = NULL WHERE code = 'B';
        UPDATE requirements SET is_deleted = 1 WHERE stable_key = 'K::2';
        UPDATE requirements SET section_type = NULL, sheet_name = NULL, sequence_no = NULL, sort_order = 7,
            legal_refs_json = 'not json', legal_citation_json = '{"document":1}' WHERE stable_key = 'K::3';
    )sql")
                    .ok());
    EXPECT_EQ(
        document(id),
        R"({"catalog":{"code":"VN-COMPLIANCE-LIB","frameworkId":null,"nameVi":"Thư viện","nameEn":"Compliance Library",)"
        R"("publisher":"Brellum / Ostrel"},"version":{"versionLabel":"1.0","status":"ACTIVE","reportCount":2},)"
        R"("categories":[{"code":"A","nameVi":"Nhóm A","nameEn":"Group A","sheetName":"A","sortOrder":1},)"
        R"({"code":"B","nameVi":"Nhóm B","nameEn":"","sheetName":"","sortOrder":2}],)"
        R"("reports":[{"stableKey":"K::1","categoryCode":"A","sheetName":"A","sectionType":"AUDIT","sequenceNo":1,)"
        R"("titleVi":"Yêu cầu K::1","applicableTo":null,"frequency":null,"legalReferences":[],"formTemplate":null,)"
        R"("recipient":null,"retention":null,"notes":null,"weight":null,"riskCategory":null,"legalCitation":null,)"
        R"("industryTags":null},{"stableKey":"K::3","categoryCode":"B","sheetName":"","sectionType":"RECORD",)"
        R"("sequenceNo":7,"titleVi":"Yêu cầu K::3","applicableTo":null,"frequency":null,"legalReferences":[],)"
        R"("formTemplate":null,"recipient":null,"retention":null,"notes":null,"weight":null,"riskCategory":null,)"
        R"("legalCitation":null,"industryTags":null}]})");
}

TEST_F(LibraryDocument, HeaderCodeFollowsTheFramework) {
    struct Case {
        std::optional<std::string> framework;
        const char* code;
    } cases[] = {
        {"ZEL_AUDIT", "VN-ZEL-AUDIT-2026"},         {"ZEL_VN_AUDIT", "VN-ZEL-VN-AUDIT-2026"},
        {"LABOR_ETHIC", "VN-LABOR-ETHIC-2026"},     {"VN_LAW", "VN-COMPLIANCE-LIB"},
        {"CONSTRUCTION_SITE", "VN-COMPLIANCE-LIB"}, {"", "VN-COMPLIANCE-LIB"},
    };
    for (const auto& c : cases) {
        std::string id = build(kestrova::testing::test_catalog(c.framework, {}), "COMPANY");
        auto doc = parse_report_catalog(document(id));
        ASSERT_TRUE(doc.ok()) << doc.error_text();
        EXPECT_EQ(doc->catalog.code, c.code);
        EXPECT_EQ(doc->catalog.framework_id, c.framework);
        EXPECT_TRUE(doc->reports.empty());
        EXPECT_EQ(doc->version.report_count, 0);
    }
    EXPECT_EQ(call("cmd_load_library_catalog", args({{"libraryId", "nope"}})).body, "Không tìm thấy thư viện.");
}

}  // namespace
