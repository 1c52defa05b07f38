#include <gtest/gtest.h>

#include "json/record_writer.h"
#include "templates/resource_record.h"
#include "templates/resource_store.h"
#include "templates/template_fixture.h"

using namespace kestrova;

namespace {

TEST(ResourceLawCode, TakesTheWholeDocumentCode) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"07/2016/TT-BLĐTBXH (Điều 8, 9)", "07/2016/tt-blđtbxh"},
        {"  NĐ 39/2016/NĐ-CP, Điều 5", "nđ 39/2016/nđ-cp"},
        {"NĐ 44/2016/NĐ-CP", "nđ 44/2016/nđ-cp"},
        {"Luật ATVSLĐ\nĐiều 7", "luật atvslđ"},
        {"LUẬT ATVSLĐ", "luật atvslđ"},
        {"Luật hóa chất 2007", "luật hóa chất 2007"},
        {"(Điều 8)", ""},
        {"   ", ""},
    };
    for (const auto& [reference, code] : cases) EXPECT_EQ(templates::law_code(reference), code) << reference;
}

TEST(ResourceKindRank, RanksTheNamedKindsExactly) {
    const std::vector<std::pair<std::string, int>> cases{{"LAW", 0},   {"TEMPLATE", 1}, {"SOP", 2},  {"GUIDE", 3},
                                                         {"FAQ", 4},   {"EXAMPLE", 5},  {"LINK", 6}, {"law", 6},
                                                         {"OTHER", 6}, {"", 6}};
    for (const auto& [kind, rank] : cases) EXPECT_EQ(templates::resource_kind_rank(kind), rank) << kind;
}

class ResourceListing : public kestrova::testing::TemplateFixture {
protected:
    void resource(const std::string& id, const std::string& key, const std::string& kind, const std::string& title,
                  const std::optional<std::string>& ref, int sort_order,
                  const std::optional<std::string>& template_id = std::nullopt) {
        exec(
            "INSERT INTO requirement_resources (id, stable_key, kind, title_vi, ref_code, template_id, sort_order) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
            {id, key, kind, title, ref, template_id, std::to_string(sort_order)});
    }
    // "id|sort_order" of every listed resource.
    std::vector<std::string> listed(const std::string& key) {
        auto list = templates::list_requirement_resources(db(), key);
        EXPECT_TRUE(list.ok()) << list.error_text();
        std::vector<std::string> out;
        if (list)
            for (const auto& r : *list) out.push_back(r.id + "|" + std::to_string(r.sort_order));
        return out;
    }
    // Two templates linked to K in an official library, T before U.
    std::pair<std::string, std::string> linked_templates() {
        std::string library = add_library("OFFICIAL", "VN_LAW");
        std::string requirement = add_requirement(library, "K");
        std::string t = add_template("BM.1", "REFERENCE");
        std::string u = add_template("BM.2", "REFERENCE");
        link(requirement, t, 1);
        link(requirement, u, 2);
        return {t, u};
    }
};

TEST_F(ResourceListing, WithoutStoredRowsTheLinkedTemplatesAreListed) {
    EXPECT_EQ(listed("K"), std::vector<std::string>{});
    auto [t, u] = linked_templates();
    EXPECT_EQ(listed("K"), (std::vector<std::string>{"tpl-" + t + "|0", "tpl-" + u + "|1"}));
    auto list = templates::list_requirement_resources(db(), "K");
    json::Writer w;
    json::write_json(w, list->front());
    EXPECT_EQ(w.text(), R"({"id":"tpl-)" + t +
                            R"(","stable_key":"K","kind":"TEMPLATE","title_vi":"Mẫu BM.1",)"
                            R"("ref_code":"BM.1","template_id":")" +
                            t + R"(","sort_order":0,"template_level":"REFERENCE","file_path":"ATVSLD/x.txt"})");
}

TEST_F(ResourceListing, StoredTemplatesAreNotListedTwice) {
    auto [t, u] = linked_templates();
    resource("r-t", "K", "TEMPLATE", "Mẫu BM.1", "BM.1", 1, t);
    resource("r-law", "K", "LAW", "Luật ATVSLĐ", "Luật ATVSLĐ", 5);
    // The listed entry of U keeps its position among the linked templates: 500 + 1.
    EXPECT_EQ(listed("K"), (std::vector<std::string>{"r-law|5", "r-t|1", "tpl-" + u + "|501"}));
    auto list = templates::list_requirement_resources(db(), "K");
    EXPECT_EQ((*list)[1].template_level, "REFERENCE");
    EXPECT_EQ((*list)[1].file_path, "ATVSLD/x.txt");
    EXPECT_EQ((*list)[0].template_level, std::nullopt);
}

TEST_F(ResourceListing, LegalDocumentsAreDeduplicatedByTheirWholeCode) {
    resource("a", "K", "LAW", "07/2016/TT-BLĐTBXH (Điều 8, 9)", "07/2016/TT-BLĐTBXH (Điều 8, 9)", 1);
    resource("b", "K", "LAW", "07/2016/TT-BLĐTBXH", "07/2016/TT-BLĐTBXH", 0);
    resource("c", "K", "LAW", "NĐ 39/2016/NĐ-CP", "NĐ 39/2016/NĐ-CP", 2);
    resource("d", "K", "LAW", "NĐ 44/2016/NĐ-CP", "NĐ 44/2016/NĐ-CP", 3);
    resource("e", "K", "LAW", "Luật ATVSLĐ", "Luật ATVSLĐ", 4);
    resource("f", "K", "LAW", "Luật hóa chất 2007", "Luật hóa chất 2007", 5);
    resource("g", "K", "LAW", "LUẬT ATVSLĐ — Điều 7", std::nullopt, 6);
    resource("h", "K", "LAW", "LUẬT hóa chất 2007, Điều 1", std::nullopt, 7);
    EXPECT_EQ(listed("K"), (std::vector<std::string>{"b|0", "c|2", "d|3", "e|4", "f|5", "g|6"}));
}

TEST_F(ResourceListing, OtherKindsAreDeduplicatedByKindReferenceAndTitle) {
    resource("null-ref", "K", "LINK", "Mẫu số 01", std::nullopt, 200);
    resource("empty-ref", "K", "LINK", "Mẫu số 01", "", 200);
    resource("lower-a", "K", "law", "Luật A", "Luật A", 0);
    resource("lower-b", "K", "law", "Luật A (sửa)", "Luật A", 0);
    resource("lower-c", "K", "law", "Luật A", "Luật A", 1);
    EXPECT_EQ(listed("K"), (std::vector<std::string>{"lower-a|0", "lower-b|0", "null-ref|200"}));
}

TEST_F(ResourceListing, KindRankComesBeforeSortOrderThenTitleBytes) {
    auto [t, u] = linked_templates();
    resource("faq", "K", "FAQ", "Hỏi", "FAQ-1", 320);
    resource("sop", "K", "SOP", "Quy trình", "SOP-1", 300);
    resource("law-5", "K", "LAW", "B", "B", 5);
    resource("link-b", "K", "LINK", "Ab", "X", 400);
    resource("link-a", "K", "LINK", "A", "Y", 400);
    resource("guide", "K", "GUIDE", "Hướng dẫn", "G-1", 310);
    resource("ex", "K", "EXAMPLE", "Ví dụ", "E-1", 0);
    resource("other", "K", "OTHER", "Ą", "O", 400);
    resource("tpl", "K", "TEMPLATE", "Z", "BM.9", 0);
    EXPECT_EQ(listed("K"),
              (std::vector<std::string>{"law-5|5", "tpl|0", "tpl-" + t + "|500", "tpl-" + u + "|501", "sop|300",
                                        "guide|310", "faq|320", "ex|0", "link-a|400", "link-b|400", "other|400"}));
}

// The command brings the store up to date first, and lists it even when that fails.
TEST_F(ResourceListing, CommandListsWhatIsStoredWhateverTheSeeding) {
    std::string library = add_library("OFFICIAL", "VN_LAW");
    set("official_library_id", library);
    kestrova::testing::write_file(env.data_dir() / "templates", "not a folder");
    resource("kept", "K", "SOP", "Quy trình", "SOP-K", 300);
    EXPECT_EQ(call("cmd_ensure_requirement_resources").body, "Not a directory");
    auto reply = ok("cmd_list_resources_for_stable_key", args({{"stableKey", "K"}}));
    EXPECT_EQ(fields(reply, "id"), std::vector<std::string>{"kept"});
}

}  // namespace
