/*
 * Tests for the command that lists the templates linked to a requirement's stable key. Each test
 * builds libraries, requirements and templates through the fixture and links them at a position.
 * It then compares the listed codes, or in one case the whole JSON reply, against the expected
 * order. The settings active_library_id and official_library_id decide which library answers and
 * whether a company part comes before the references.
 */
#include <gtest/gtest.h>

#include "templates/template_fixture.h"

using namespace kestrova;

namespace {

class TemplateListing : public kestrova::testing::TemplateFixture {
protected:
    // Calls the listing command for one stable key and keeps only each returned template's code,
    // in reply order.
    std::vector<std::string> codes(const std::string& key) {
        return fields(ok("cmd_list_templates_for_stable_key", args({{"stableKey", key}})), "code");
    }
};

// With no library setting, the expectations fix a ranking. The official library added without a
// second value outranks the LABOR_ETHIC one. The ZEL_AUDIT one outranks both once it holds the
// key. The company library's copy is not listed.
TEST_F(TemplateListing, WithoutLibrarySettingsTheBestRankedOfficialLibraryAnswers) {
    std::string other = add_library("OFFICIAL", "LABOR_ETHIC", "2025-01-01T00:00:00+00:00");
    std::string vn_law = add_library("OFFICIAL", std::nullopt);
    std::string audit = add_library("OFFICIAL", "ZEL_AUDIT", "2027-01-01T00:00:00+00:00");
    std::string company = add_library("COMPANY", "ZEL_AUDIT");
    link(add_requirement(other, "K"), add_template("OTHER", "REFERENCE"), 1);
    link(add_requirement(vn_law, "K"), add_template("VN", "REFERENCE"), 1);
    link(add_requirement(company, "K"), add_template("COMPANY-COPY", "REFERENCE"), 1);
    EXPECT_EQ(codes("K"), std::vector<std::string>{"VN"});
    link(add_requirement(audit, "K"), add_template("AUDIT", "REFERENCE"), 1);
    EXPECT_EQ(codes("K"), std::vector<std::string>{"AUDIT"});
    // A key that no library holds yields an empty list rather than a failure.
    EXPECT_EQ(codes("UNKNOWN"), std::vector<std::string>{});
}

TEST_F(TemplateListing, CompanyTemplatesComeFirstAndHideTheReferencesTheyReplace) {
    std::string official = add_library("OFFICIAL", "VN_LAW");
    std::string mine = add_library("COMPANY", "VN_LAW");
    set("active_library_id", mine);
    std::string official_k = add_requirement(official, "K");
    std::string official_l = add_requirement(official, "L");
    // Links are inserted at positions 3, 1, 2, so the expected order shows sorting by link
    // position, not by insertion.
    for (auto [code, pos] : {std::pair{"BM.AT.003", 3}, {"BM.AT.001", 1}, {"BM.AT.002", 2}}) {
        std::string t = add_template(code, "REFERENCE");
        link(official_k, t, pos);
        link(official_l, t, pos);
    }
    std::string mine_k = add_requirement(mine, "K");
    // BM.CO.b replaces BM.AT.002, so that reference disappears from K. BM.CO.a names a code that
    // exists nowhere, so it hides nothing.
    link(mine_k, add_template("BM.CO.b", "COMPANY", mine, "BM.AT.002"), 2);
    link(mine_k, add_template("BM.CO.a", "COMPANY", mine, "NO.SUCH"), 1);
    // A reference template linked to the company copy is not part of the company part.
    link(mine_k, add_template("REF-IN-COPY", "REFERENCE"), 0);

    // The company part comes first in its own position order (a at 1, b at 2), then the remaining
    // references by position. REF-IN-COPY is absent even at position 0.
    EXPECT_EQ(codes("K"), (std::vector<std::string>{"BM.CO.a", "BM.CO.b", "BM.AT.001", "BM.AT.003"}));
    // Only for its own key, and only while its library is active.
    EXPECT_EQ(codes("L"), (std::vector<std::string>{"BM.AT.001", "BM.AT.002", "BM.AT.003"}));
    set("active_library_id", official);
    EXPECT_EQ(codes("K"), (std::vector<std::string>{"BM.AT.001", "BM.AT.002", "BM.AT.003"}));
}

// A company-level template inside the library named by official_library_id appears once, ahead of
// the reference, and not again among the references.
TEST_F(TemplateListing, CompanyTemplatesOfAnActiveOfficialLibraryAreListedOnce) {
    std::string official = add_library("OFFICIAL", "VN_LAW");
    set("official_library_id", official);
    std::string k = add_requirement(official, "K");
    link(k, add_template("BM.AT.001", "REFERENCE"), 1);
    link(k, add_template("BM.CO.x", "COMPANY", official), 2);
    EXPECT_EQ(codes("K"), (std::vector<std::string>{"BM.CO.x", "BM.AT.001"}));
}

TEST_F(TemplateListing, ADeletedRequirementOfTheActiveLibraryListsOnlyTheOfficialPart) {
    std::string official = add_library("OFFICIAL", "VN_LAW");
    std::string mine = add_library("COMPANY", "VN_LAW");
    set("active_library_id", mine);
    link(add_requirement(official, "K"), add_template("BM.AT.001", "REFERENCE"), 1);
    // A deleted company requirement drops the whole company part, leaving only the official
    // reference.
    link(add_requirement(mine, "K", {.deleted = true}), add_template("BM.CO.x", "COMPANY", mine), 1);
    EXPECT_EQ(codes("K"), std::vector<std::string>{"BM.AT.001"});
}

TEST_F(TemplateListing, ATemplateIsRepliedAsItsRecordWithItsLinkPosition) {
    std::string official = add_library("OFFICIAL", "VN_LAW");
    std::string requirement = add_requirement(official, "K");
    std::string t = add_template("BM.AT.001", "REFERENCE");
    link(requirement, t, 7);
    auto reply = call("cmd_list_templates_for_stable_key", args({{"stableKey", "K"}}));
    // The reply serialises the full template record. sort_order carries the link position 7, and
    // the other values are the fixture's defaults as spelled out here.
    EXPECT_EQ(reply.body,
              R"([{"id":")" + t +
                  R"(","code":"BM.AT.001","name_vi":"Mẫu BM.AT.001","name_en":null,"category":"C",)"
                  R"("description":null,"template_level":"REFERENCE","template_type":"WORD","language":"vi",)"
                  R"("version_label":"1.0","file_path":"ATVSLD/x.txt","library_id":null,"replaces_code":null,)"
                  R"("sort_order":7,"updated_at":"t"}])");
}

}  // namespace
