#include <gtest/gtest.h>

#include "library/library_fixture.h"

using namespace kestrova;
using json::Value;
using kestrova::testing::field;
using kestrova::testing::one;
using kestrova::testing::rows;

namespace {

class LibraryClone : public kestrova::testing::LibraryFixture {
protected:
    commands::Reply clone(const std::string& input_json) {
        return call_text("cmd_clone_official_library", "{\"input\":" + input_json + "}");
    }
    std::string build_official() {
        std::string catalog = kestrova::testing::read_file(std::string(KESTROVA_FIXTURES) + "/small-catalog.json");
        return field(ok("cmd_ensure_official_library", args({{"catalogJson", catalog}})), "id");
    }
};

TEST_F(LibraryClone, NeedsARegisteredOfficialLibrary) {
    EXPECT_EQ(clone(R"({"name":"A"})").body, "Chưa có Official Library — import catalog trước.");
    ASSERT_TRUE(set_setting_ok("official_library_id", "gone"));
    EXPECT_EQ(clone(R"({"name":"A"})").body, "Không tìm thấy thư viện.");
    EXPECT_EQ(one(db(), "SELECT COUNT(*) FROM libraries"), "0");
}

TEST_F(LibraryClone, CopiesTheLiveContentUnlocked) {
    std::string official = build_official();
    // Shape the official rows the way the copy has to smooth out.
    ASSERT_TRUE(conn->exec_script(R"sql(
        UPDATE libraries SET version_label = NULL;
        UPDATE library_modules SET name_en = NULL, sheet_name = NULL WHERE code = 'MT';
        UPDATE requirements SET is_deleted = 1 WHERE stable_key LIKE '%::042';
        UPDATE requirements SET sequence_no = 12, sort_order = 40 WHERE stable_key LIKE '%::002';
        UPDATE requirements SET section_type = NULL, sheet_name = NULL, sequence_no = NULL, sort_order = 7
            WHERE stable_key LIKE '%::004';
    )sql")
                    .ok());
    auto links_before = one(db(), "SELECT COUNT(*) FROM requirement_regulations");

    auto r = clone(R"({"name":" Nhà máy Bình Dương ","site_label":"KCN VSIP","description":null})");
    ASSERT_TRUE(r.ok) << r.body;
    Value copy = *json::parse(r.body);
    std::string id = field(copy, "id");
    EXPECT_EQ(field(copy, "lib_type"), "COMPANY");
    EXPECT_EQ(field(copy, "name"), " Nhà máy Bình Dương ");
    EXPECT_EQ(field(copy, "parent_library_id"), official);
    EXPECT_EQ(field(copy, "version_label"), "1.0");
    EXPECT_EQ(field(copy, "site_label"), "KCN VSIP");
    EXPECT_TRUE(copy.find("description")->is_null());
    EXPECT_FALSE(copy.find("is_locked")->as_bool());
    EXPECT_EQ(copy.find("requirement_count")->as_int(), 3);
    EXPECT_EQ(rows(db(), "SELECT framework_id FROM libraries WHERE id = ?1", id), std::vector<std::string>{"VN_LAW"});

    EXPECT_EQ(rows(db(),
                   "SELECT code || '|' || name_en || '|' || sheet_name || '|' || sort_order FROM library_modules "
                   "WHERE library_id = ?1 ORDER BY sort_order",
                   id),
              (std::vector<std::string>{"ATLD|Occupational safety|01_ATLD|1", "MT|||2"}));
    EXPECT_EQ(
        rows(db(),
             "SELECT r.stable_key, m.code, r.section_type, r.sheet_name, r.sequence_no, r.sort_order, "
             "r.is_locked, r.is_custom, r.is_overridden, COALESCE(r.sop_ref, '∅'), COALESCE(r.industry_tags_json, '∅') "
             "FROM requirements r JOIN library_modules m ON m.id = r.module_id WHERE r.library_id = ?1 "
             "ORDER BY r.sort_order",
             id),
        (std::vector<std::string>{"TEST::2026::01_ATLD::001|ATLD|PERIODIC|01_ATLD|1|1|0|0|0|∅|∅",
                                  "TEST::2026::02_MT::004|MT|RECORD||7|7|0|0|0|∅|∅",
                                  "TEST::2026::01_ATLD::002|ATLD|RECORD|01_ATLD|12|12|0|0|0|∅|∅"}));
    // The copy's links are made again and reuse the regulations; settings stay.
    EXPECT_EQ(one(db(), "SELECT COUNT(*) FROM regulations"), "3");
    EXPECT_EQ(rows(db(),
                   "SELECT COUNT(*) FROM requirement_regulations l JOIN requirements r ON r.id = l.requirement_id "
                   "WHERE r.library_id = ?1",
                   id),
              std::vector<std::string>{links_before});
    EXPECT_EQ(setting("active_library_id"), official);
    EXPECT_EQ(setting("official_library_id"), official);

    // A second copy is independent: the same keys under new ids.
    Value second = *json::parse(clone(R"(["",null,null])").body);
    EXPECT_EQ(field(second, "name"), "");
    EXPECT_EQ(rows(db(), "SELECT stable_key FROM requirements WHERE library_id = ?1 ORDER BY stable_key",
                   field(second, "id")),
              rows(db(), "SELECT stable_key FROM requirements WHERE library_id = ?1 ORDER BY stable_key", id));
    EXPECT_EQ(one(db(), "SELECT COUNT(DISTINCT id) FROM requirements"), "10");
}

}  // namespace
