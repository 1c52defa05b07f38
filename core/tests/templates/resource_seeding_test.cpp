#include "templates/resource_seeding.h"

#include <gtest/gtest.h>

#include "templates/template_fixture.h"

using namespace kestrova;
using kestrova::testing::dump;
using kestrova::testing::one;
using kestrova::testing::RequirementRow;
using kestrova::testing::rows;

namespace {

class ResourceSeeding : public kestrova::testing::TemplateFixture {
protected:
    commands::Reply ensure() { return call("cmd_ensure_requirement_resources"); }
    // "kind|title|ref|sort" of the key's stored rows of these kinds, in display order.
    std::vector<std::string> stored(const std::string& key, const std::string& kinds = "'LAW', 'LINK', 'TEMPLATE'") {
        return rows(db(),
                    "SELECT kind, title_vi, ref_code, sort_order FROM requirement_resources WHERE stable_key = ?1 "
                    "AND kind IN (" +
                        kinds + ") ORDER BY kind, sort_order, title_vi",
                    key);
    }
    std::string markers() {
        return setting("requirement_resources_seeded_v3") + setting("knowledge_resources_seeded_v2") +
               setting("framework_cross_links_seeded_v1");
    }
};

struct LawCase {
    std::string name;
    RequirementRow row;
    std::vector<std::string> resources;
};

TEST_F(ResourceSeeding, LegalReferencesCitationsAndFormReferencesBecomeResources) {
    const std::vector<LawCase> cases{
        {"reference and citation of one document",
         {R"(["07/2016/TT-BLĐTBXH"])", R"({"document":"07/2016/TT-BLĐTBXH"})"},
         {"LAW|07/2016/TT-BLĐTBXH|07/2016/TT-BLĐTBXH|0"}},
        {"decree 06/2021 only through the citation",
         {R"(["NĐ 06/2021/NĐ-CP"])", R"({"document":"NĐ 06/2021/NĐ-CP"})"},
         {"LAW|NĐ 06/2021/NĐ-CP|NĐ 06/2021/NĐ-CP|0"}},
        {"citation with an article",
         {std::nullopt, R"({"document":"39/2016/NĐ-CP","article":"5"})"},
         {"LAW|39/2016/NĐ-CP — Điều 5|39/2016/NĐ-CP|0"}},
        {"article that is not text",
         {std::nullopt, R"({"document":"39/2016/NĐ-CP","article":5})"},
         {"LAW|39/2016/NĐ-CP|39/2016/NĐ-CP|0"}},
        {"distinct documents sharing a first word",
         {R"j(["NĐ 39/2016/NĐ-CP","NĐ 44/2016/NĐ-CP","NĐ 39/2016/NĐ-CP (Điều 3)"])j",
          R"({"document":"nđ 44/2016/nđ-cp"})"},
         {"LAW|NĐ 39/2016/NĐ-CP|NĐ 39/2016/NĐ-CP|0", "LAW|NĐ 44/2016/NĐ-CP|NĐ 44/2016/NĐ-CP|1"}},
        {"decree 06/2021 reference leaves its position to the next",
         {R"(["Nghị định 06/2021/NĐ-CP","Luật ATVSLĐ"])", R"({"document":"Luật PCCC"})"},
         {"LAW|Luật ATVSLĐ|Luật ATVSLĐ|0", "LAW|Luật PCCC|Luật PCCC|1"}},
        {"references that are not a list of texts", {R"(["A",1])", R"(not json)"}, {}},
        {"references followed by more text", {R"(["A"] x)", R"({"document":5})"}, {}},
        {"form reference", {std::nullopt, std::nullopt, "Điều 19 và 52"}, {"LINK|Điều 19 và 52|Điều 19 và 52|200"}},
        {"blank form reference", {std::nullopt, std::nullopt, " \t "}, {}},
    };
    std::string library = add_library("OFFICIAL", "VN_LAW");
    for (size_t i = 0; i < cases.size(); ++i) add_requirement(library, "K" + std::to_string(i), cases[i].row);
    EXPECT_EQ(ensure().body, "null");
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(stored("K" + std::to_string(i)), cases[i].resources) << cases[i].name;
}

TEST_F(ResourceSeeding, TheRequirementStoredFirstSpeaksForItsKey) {
    std::string first = add_library("OFFICIAL", "VN_LAW");
    std::string second = add_library("COMPANY", "VN_LAW");
    add_requirement(first, "GONE", {R"(["Luật cũ"])", std::nullopt, std::nullopt, true});
    add_requirement(second, "K", {R"(["Luật B"])"});
    add_requirement(first, "K", {R"(["Luật A"])"});
    add_requirement(second, "GONE", {R"(["Luật mới"])"});
    EXPECT_EQ(ensure().body, "null");
    EXPECT_EQ(stored("K"), std::vector<std::string>{"LAW|Luật B|Luật B|0"});
    EXPECT_EQ(stored("GONE"), std::vector<std::string>{"LAW|Luật mới|Luật mới|0"});
}

TEST_F(ResourceSeeding, LinkedTemplatesBecomeResourcesOncePerKey) {
    std::string official = add_library("OFFICIAL", "VN_LAW");
    std::string copy = add_library("COMPANY", "VN_LAW");
    std::string a = add_requirement(official, "K");
    std::string b = add_requirement(copy, "K");
    std::string dead = add_requirement(copy, "DEAD", {.deleted = true});
    std::string t = add_template("BM.1", "REFERENCE");
    std::string same_code = add_template("BM.1", "COMPANY", copy);
    link(a, t, 3);
    link(b, t, 2);
    link(b, same_code, 1);
    link(dead, t, 1);
    EXPECT_EQ(ensure().body, "null");
    // One row per key and code: the template linked at the first position wins.
    EXPECT_EQ(rows(db(),
                   "SELECT stable_key, template_id, title_vi, ref_code, sort_order FROM requirement_resources "
                   "WHERE kind = 'TEMPLATE'"),
              std::vector<std::string>{"K|" + same_code + "|Mẫu BM.1|BM.1|1"});
}

TEST_F(ResourceSeeding, KnowledgeEntriesAreSeededAndPutBack) {
    // Knowledge rows stored before the first run are removed once.
    exec(
        "INSERT INTO requirement_resources (id, stable_key, kind, title_vi, ref_code, sort_order) "
        "VALUES ('old', 'X', 'EXAMPLE', 'Cũ', 'OLD', 1)",
        {});
    EXPECT_EQ(ensure().body, "null");
    EXPECT_EQ(one(db(), "SELECT COUNT(*) FROM requirement_resources WHERE kind IN ('SOP', 'GUIDE', 'FAQ')"), "36");
    EXPECT_EQ(one(db(), "SELECT COUNT(*) FROM requirement_resources WHERE ref_code = 'OLD'"), "0");
    EXPECT_EQ(stored("VN-RPT::2026-06-30::05_PCCC::FIRE-PERIODIC-1", "'SOP', 'GUIDE', 'FAQ'"),
              (std::vector<std::string>{"FAQ|[Placeholder] FAQ — Hồ sơ PCCC cần lưu trữ|FAQ-PCCC-01|320",
                                        "GUIDE|[Placeholder] Hướng dẫn lập sổ theo dõi PCCC|GUIDE-PCCC-SO|310",
                                        "SOP|[Placeholder] Quy trình kiểm tra PCCC định kỳ|SOP-PCCC-KT|300"}));

    // A removed entry comes back; knowledge rows added later stay.
    exec("DELETE FROM requirement_resources WHERE ref_code = 'SOP-PCCC-KT'", {});
    exec(
        "INSERT INTO requirement_resources (id, stable_key, kind, title_vi, ref_code, sort_order) "
        "VALUES ('new', 'X', 'GUIDE', 'Mới', 'NEW', 1)",
        {});
    EXPECT_EQ(ensure().body, "null");
    EXPECT_EQ(one(db(), "SELECT COUNT(*) FROM requirement_resources WHERE ref_code IN ('SOP-PCCC-KT', 'NEW')"), "2");
}

TEST_F(ResourceSeeding, CrossLinksReachEveryLaborEthicKeyOfTheSection) {
    std::string official = add_library("OFFICIAL", "LABOR_ETHIC");
    std::string copy = add_library("COMPANY", "LABOR_ETHIC");
    for (const auto& library : {official, copy}) {
        add_requirement(library, "VN-LABOR-ETHIC::2026-07-01::SEC-B::001");
        add_requirement(library, "VN-LABOR-ETHIC::2026-07-01::sec-b::002");
    }
    add_requirement(official, "VN-LABOR-ETHIC::2026-07-01::SEC-B::003", {.deleted = true});
    add_requirement(official, "VN-LABOR-ETHIC::2026-07-01::SEC-BX::001");
    EXPECT_EQ(ensure().body, "null");
    const std::vector<std::string> sec_b{
        "LINK|↔ ZEL VN Audit — Báo cáo y tế cơ sở (pháp luật "
        "VN)|XLINK|ZEL_VN_AUDIT|VN-RPT::2026-06-30::02_VSLD::VSLD-PERIODIC-1|400",
        "LINK|↔ ZEL VN Audit — Checklist ATVSLĐ hiện "
        "trường|XLINK|ZEL_VN_AUDIT|VN-ZEL-AUDIT::2026-07-01::ATVSLD::001|401"};
    EXPECT_EQ(stored("VN-LABOR-ETHIC::2026-07-01::SEC-B::001"), sec_b);
    EXPECT_EQ(stored("VN-LABOR-ETHIC::2026-07-01::sec-b::002"), sec_b);
    EXPECT_EQ(stored("VN-LABOR-ETHIC::2026-07-01::SEC-B::003"), std::vector<std::string>{});
    EXPECT_EQ(stored("VN-LABOR-ETHIC::2026-07-01::SEC-BX::001"), std::vector<std::string>{});
    // Explicit links are stored whether or not a library holds their key.
    EXPECT_EQ(stored("VN-RPT::2026-06-30::02_VSLD::VSLD-PERIODIC-1"),
              std::vector<std::string>{"LINK|↔ Labor & Ethic — Danh sách CNV (nhóm "
                                       "B)|XLINK|LABOR_ETHIC|VN-LABOR-ETHIC::2026-07-01::SEC-B::001|400"});
}

// After the first run every later one, in a later process too, changes nothing.
TEST_F(ResourceSeeding, RunsEachStageOnceAndThenChangesNothing) {
    std::string library = add_library("OFFICIAL", "VN_LAW");
    set("official_library_id", library);
    add_requirement(library, "VN-RPT::2026-06-30::01_ATLD::ATLD-RECORD-5", {R"(["Luật ATVSLĐ"])"});
    EXPECT_EQ(markers(), "∅∅∅");
    EXPECT_EQ(ensure().body, "null");
    EXPECT_EQ(markers(), "111");
    EXPECT_EQ(setting("official_templates_seeded_v2"), "1");
    EXPECT_EQ(
        stored("VN-RPT::2026-06-30::01_ATLD::ATLD-RECORD-5"),
        (std::vector<std::string>{"LAW|Luật ATVSLĐ|Luật ATVSLĐ|0", "TEMPLATE|Kế hoạch huấn luyện ATVSLĐ|BM.AT.001|1",
                                  "TEMPLATE|Danh sách học viên huấn luyện|BM.AT.002|2",
                                  "TEMPLATE|Biên bản huấn luyện ATVSLĐ|BM.AT.003|3"}));
    auto before = dump(db());
    add_requirement(library, "LATER", {R"(["Luật sau"])"});
    EXPECT_EQ(ensure().body, "null");
    EXPECT_EQ(ok("cmd_list_resources_for_stable_key", args({{"stableKey", "LATER"}})).as_array().size(), 0u);
    auto after = dump(db());
    std::erase_if(after, [](const std::string& line) { return line.find("LATER") != std::string::npos; });
    EXPECT_EQ(after, before);
}

TEST_F(ResourceSeeding, ALateLawStageBringsBackKnowledgeButNotCrossLinks) {
    std::string library = add_library("OFFICIAL", "LABOR_ETHIC");
    add_requirement(library, "VN-LABOR-ETHIC::2026-07-01::SEC-A::001");
    EXPECT_EQ(ensure().body, "null");
    exec("DELETE FROM settings WHERE key = 'requirement_resources_seeded_v3'", {});
    EXPECT_EQ(ensure().body, "null");
    EXPECT_EQ(one(db(), "SELECT COUNT(*) FROM requirement_resources WHERE kind IN ('SOP', 'GUIDE', 'FAQ')"), "36");
    EXPECT_EQ(one(db(), "SELECT COUNT(*) FROM requirement_resources WHERE kind = 'LINK'"), "0");
}

// A failing stage keeps its marker unset and leaves what was stored before it.
TEST_F(ResourceSeeding, AFailedLawStageKeepsTheEarlierRows) {
    std::string library = add_library("OFFICIAL", "VN_LAW");
    set("official_library_id", library);
    add_requirement(library, "K", {R"(["Luật A"])"});
    exec(
        "INSERT INTO requirement_resources (id, stable_key, kind, title_vi, sort_order) VALUES ('old', 'K', 'LAW', "
        "'Cũ', 0)",
        {});
    kestrova::testing::write_file(env.data_dir() / "templates", "not a folder");
    EXPECT_EQ(ensure().body, "Not a directory");
    EXPECT_EQ(markers(), "∅∅∅");
    EXPECT_EQ(stored("K"), std::vector<std::string>{"LAW|Cũ|∅|0"});
}

}  // namespace
