#include <gtest/gtest.h>

#include "library/library_fixture.h"

using namespace kestrova;
using json::Value;
using kestrova::testing::field;
using kestrova::testing::one;
using kestrova::testing::rows;
using kestrova::testing::test_catalog;

namespace {

class LibraryEditing : public kestrova::testing::LibraryFixture {
protected:
    std::string official;
    std::string company;

    void SetUp() override {
        LibraryFixture::SetUp();
        official = field(ok("cmd_ensure_official_library",
                            args({{"catalogJson", test_catalog(std::nullopt, {{"K::1"}, {"K::2", "B"}, {"K::3"}})}})),
                         "id");
        company = field(ok_text("cmd_clone_official_library", R"({"input":{"name":"Nhà máy 1"}})"), "id");
    }
    commands::Reply edit(const char* command, const Value& input) { return call(command, args({{"input", input}})); }
    Value edited(const char* command, const Value& input) { return ok(command, args({{"input", input}})); }
    std::string requirement_id(const std::string& library, const std::string& key) {
        for (const auto& row :
             rows(db(), "SELECT stable_key || '|' || id FROM requirements WHERE library_id = ?1", library))
            if (row.rfind(key + "|", 0) == 0) return row.substr(key.size() + 1);
        return "∅";
    }
    static Value obj(std::initializer_list<std::pair<const std::string, Value>> members) {
        return Value(json::Object(members));
    }
};

TEST_F(LibraryEditing, RefusalsLeaveTheLibrariesUnchanged) {
    std::string locked = requirement_id(official, "K::1");
    struct Case {
        const char* command;
        Value input;
        std::string refusal;
    } cases[] = {
        {"cmd_add_library_module", obj({{"library_id", official}, {"code", "C"}, {"name_vi", "c"}}),
         "Chỉ thêm nhóm vào Company Library."},
        {"cmd_add_custom_requirement", obj({{"library_id", official}, {"module_code", "A"}, {"title_vi", "t"}}),
         "Chỉ thêm hạng mục vào Company Library."},
        {"cmd_reorder_requirements", obj({{"library_id", official}, {"requirement_ids", json::Array{locked}}}),
         "Chỉ sắp xếp trong Company Library."},
        {"cmd_update_library_meta", obj({{"id", official}, {"name", "x"}}), "Chỉ chỉnh metadata Company Library."},
        {"cmd_update_requirement", obj({{"id", locked}, {"title_vi", "x"}}),
         "Hạng mục Official bị khóa — không chỉnh sửa."},
        {"cmd_update_requirement", obj({{"id", "no-such-id"}}), "Query returned no rows"},
        {"cmd_add_library_module", obj({{"library_id", "nope"}, {"code", "C"}, {"name_vi", "c"}}),
         "Không tìm thấy thư viện."},
        {"cmd_add_custom_requirement", obj({{"library_id", "nope"}, {"module_code", "A"}, {"title_vi", "t"}}),
         "Không tìm thấy thư viện."},
        {"cmd_reorder_requirements", obj({{"library_id", "nope"}, {"requirement_ids", json::Array{}}}),
         "Không tìm thấy thư viện."},
        {"cmd_update_library_meta", obj({{"id", "nope"}}), "Không tìm thấy thư viện."},
        {"cmd_add_library_module", obj({{"library_id", company}, {"code", " \t\u00a0"}, {"name_vi", "c"}}),
         "Mã nhóm không được trống."},
        {"cmd_add_library_module", obj({{"library_id", company}, {"code", " A "}, {"name_vi", "c"}}),
         "Nhóm A đã tồn tại."},
        {"cmd_add_custom_requirement", obj({{"library_id", company}, {"module_code", " A"}, {"title_vi", "t"}}),
         "Không tìm thấy module  A"},
    };
    auto before = rows(db(), "SELECT * FROM requirements ORDER BY id");
    auto modules_before = rows(db(), "SELECT * FROM library_modules ORDER BY id");
    auto libraries_before = rows(db(), "SELECT * FROM libraries ORDER BY id");
    for (const auto& c : cases) {
        auto r = edit(c.command, c.input);
        EXPECT_FALSE(r.ok) << c.command;
        EXPECT_EQ(r.body, c.refusal) << c.command;
    }
    EXPECT_EQ(rows(db(), "SELECT * FROM requirements ORDER BY id"), before);
    EXPECT_EQ(rows(db(), "SELECT * FROM library_modules ORDER BY id"), modules_before);
    EXPECT_EQ(rows(db(), "SELECT * FROM libraries ORDER BY id"), libraries_before);
}

TEST_F(LibraryEditing, ModulesAreTrimmedNumberedAndComparedExactly) {
    Value a1 =
        edited("cmd_add_library_module", obj({{"library_id", company}, {"code", "  A1 "}, {"name_vi", " Nhóm mới "}}));
    EXPECT_EQ(field(a1, "code"), "A1");
    EXPECT_EQ(field(a1, "sheet_name"), "A1");
    EXPECT_EQ(field(a1, "name_vi"), " Nhóm mới ");
    EXPECT_TRUE(a1.find("name_en")->is_null());
    EXPECT_EQ(a1.find("sort_order")->as_int(), 3);  // after the copied modules A (1) and B (2)
    EXPECT_EQ(edit("cmd_add_library_module", obj({{"library_id", company}, {"code", "A1"}, {"name_vi", "x"}})).body,
              "Nhóm A1 đã tồn tại.");
    Value lower = edited("cmd_add_library_module",
                         obj({{"library_id", company}, {"code", "a1"}, {"name_vi", "x"}, {"name_en", "X"}}));
    EXPECT_EQ(lower.find("sort_order")->as_int(), 4);
    EXPECT_EQ(field(lower, "name_en"), "X");
    EXPECT_EQ(ok("cmd_list_library_modules", args({{"libraryId", company}})).as_array().size(), 4u);
}

TEST_F(LibraryEditing, CustomRequirementsTakeTheNextNumberAndTheirOwnKey) {
    std::string k3 = requirement_id(company, "K::3");
    ASSERT_TRUE(conn->exec_script("UPDATE requirements SET sequence_no = 238, is_deleted = 1 WHERE stable_key = 'K::3' "
                                  "AND is_locked = 0")
                    .ok());
    Value input = obj({{"library_id", company}, {"module_code", "B"}, {"title_vi", ""}, {"notes", "ghi chú"}});
    Value first = edited("cmd_add_custom_requirement", input);
    Value second = edited("cmd_add_custom_requirement", input);
    EXPECT_EQ(first.find("sequence_no")->as_int(), 239);
    EXPECT_EQ(first.find("sort_order")->as_int(), 239);
    EXPECT_EQ(second.find("sequence_no")->as_int(), 240);
    for (const Value* r : {&first, &second}) {
        EXPECT_EQ(field(*r, "stable_key").rfind("CUSTOM::" + company + "::B::", 0), 0u) << field(*r, "stable_key");
        EXPECT_EQ(field(*r, "stable_key").size(), std::string("CUSTOM::" + company + "::B::").size() + 36);
        EXPECT_EQ(field(*r, "section_type"), "CUSTOM");
        EXPECT_EQ(field(*r, "category_code"), "B");
        EXPECT_EQ(field(*r, "sheet_name"), "B");
        EXPECT_EQ(field(*r, "notes"), "ghi chú");
        EXPECT_EQ(
            rows(db(), "SELECT code || '|' || library_id FROM library_modules WHERE id = ?1", field(*r, "module_id")),
            std::vector<std::string>{"B|" + company});
        EXPECT_TRUE(r->find("is_custom")->as_bool());
        EXPECT_FALSE(r->find("is_locked")->as_bool());
        EXPECT_EQ(r->find("legal_references")->as_array().size(), 0u);
    }
    EXPECT_NE(field(first, "stable_key"), field(second, "stable_key"));
    EXPECT_EQ(field(first, "stable_key").find(field(first, "id")), std::string::npos);
}

TEST_F(LibraryEditing, UpdatesMergeAndDeletionHidesTheRow) {
    std::string id = requirement_id(company, "K::2");
    Value only_id = edited("cmd_update_requirement", obj({{"id", id}}));
    EXPECT_EQ(field(only_id, "title_vi"), "Yêu cầu K::2");
    EXPECT_EQ(rows(db(), "SELECT is_overridden, sequence_no, sort_order FROM requirements WHERE id = ?1", id),
              std::vector<std::string>{"1|2|2"});

    Value changed = edited("cmd_update_requirement", obj({{"id", id},
                                                          {"title_vi", ""},
                                                          {"weight", 5},
                                                          {"risk_category", "HIGH"},
                                                          {"sort_order", 9},
                                                          {"is_deleted", true},
                                                          {"notes", nullptr}}));
    EXPECT_EQ(field(changed, "title_vi"), "");
    EXPECT_EQ(changed.find("weight")->as_int(), 5);
    EXPECT_EQ(changed.find("sequence_no")->as_int(), 9);
    EXPECT_TRUE(changed.find("is_deleted")->as_bool());
    EXPECT_TRUE(changed.find("notes")->is_null());

    auto keys = [&](bool include_deleted) {
        std::vector<std::string> out;
        Value list =
            ok("cmd_list_library_requirements", args({{"libraryId", company}, {"includeDeleted", include_deleted}}));
        for (const auto& r : list.as_array()) out.push_back(field(r, "stable_key"));
        return out;
    };
    EXPECT_EQ(keys(false), (std::vector<std::string>{"K::1", "K::3"}));
    EXPECT_EQ(keys(true), (std::vector<std::string>{"K::1", "K::3", "K::2"}));
    EXPECT_EQ(ok("cmd_get_library", args({{"id", company}})).find("requirement_count")->as_int(), 2);

    // Custom requirements are not marked overridden.
    Value custom =
        edited("cmd_add_custom_requirement", obj({{"library_id", company}, {"module_code", "A"}, {"title_vi", "t"}}));
    edited("cmd_update_requirement", obj({{"id", field(custom, "id")}, {"frequency", "Hằng tháng"}}));
    EXPECT_EQ(rows(db(), "SELECT is_overridden, frequency FROM requirements WHERE id = ?1", field(custom, "id")),
              std::vector<std::string>{"0|Hằng tháng"});
}

TEST_F(LibraryEditing, ReorderNumbersTheListedIdsOnly) {
    std::string r1 = requirement_id(company, "K::1"), r2 = requirement_id(company, "K::2"),
                r3 = requirement_id(company, "K::3"), elsewhere = requirement_id(official, "K::1");
    auto order = [&] {
        return rows(db(),
                    "SELECT stable_key || ':' || sort_order || ':' || sequence_no FROM requirements "
                    "WHERE library_id = ?1 ORDER BY sort_order",
                    company);
    };
    EXPECT_EQ(call("cmd_reorder_requirements",
                   args({{"input", obj({{"library_id", company}, {"requirement_ids", json::Array{}}})}}))
                  .body,
              "null");
    EXPECT_EQ(order(), (std::vector<std::string>{"K::1:1:1", "K::2:2:2", "K::3:3:3"}));
    EXPECT_EQ(call("cmd_reorder_requirements",
                   args({{"input", obj({{"library_id", company},
                                        {"requirement_ids", json::Array{r3, "unknown", elsewhere, r1, r2}}})}}))
                  .body,
              "null");
    EXPECT_EQ(order(), (std::vector<std::string>{"K::3:1:1", "K::1:4:4", "K::2:5:5"}));
    EXPECT_EQ(rows(db(), "SELECT sort_order FROM requirements WHERE id = ?1", elsewhere),
              std::vector<std::string>{"1"});
}

TEST_F(LibraryEditing, MetaKeepsTheNameAndClearsTheRest) {
    Value set =
        edited("cmd_update_library_meta",
               obj({{"id", company}, {"name", "Nhà máy 2"}, {"site_label", "Bình Dương"}, {"description", "Mô tả"}}));
    EXPECT_EQ(field(set, "name"), "Nhà máy 2");
    EXPECT_EQ(field(set, "site_label"), "Bình Dương");
    EXPECT_EQ(set.find("requirement_count")->as_int(), 3);
    Value cleared = edited("cmd_update_library_meta", Value(json::Array{company, nullptr, nullptr, nullptr}));
    EXPECT_EQ(field(cleared, "name"), "Nhà máy 2");
    EXPECT_TRUE(cleared.find("site_label")->is_null());
    EXPECT_TRUE(cleared.find("description")->is_null());
}

}  // namespace
