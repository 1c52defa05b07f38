#include <gtest/gtest.h>

#include "library/library_fixture.h"

using namespace kestrova;
using json::Value;
using kestrova::testing::field;

namespace {

class RegulationSearch : public kestrova::testing::LibraryFixture {
protected:
    void add(const std::string& code, const std::optional<std::string>& name) {
        auto stmt = db::Stmt::prepare(db(), "INSERT INTO regulations (id, doc_code, name_vi) VALUES (?1, ?2, ?3)");
        ASSERT_TRUE(stmt.ok());
        stmt->bind(1, env.services.new_id()).bind(2, code).bind(3, name);
        ASSERT_TRUE(stmt->run().ok());
    }
    std::vector<std::string> search(const Value& payload) {
        std::vector<std::string> codes;
        Value list = ok("cmd_list_regulations", payload);
        for (const auto& r : list.as_array()) codes.push_back(field(r, "doc_code"));
        return codes;
    }
};

TEST_F(RegulationSearch, FoldsQueryAndStoredTextTheSameWay) {
    EXPECT_EQ(call("cmd_regulation_count").body, "0");
    add("39/2016/NĐ-CP", "39/2016/NĐ-CP");
    add("Luật ATVSLĐ", std::nullopt);
    add("QCVN 18:2021/BXD", "Quy chuẩn kỹ thuật quốc gia về an toàn trong thi công xây dựng");
    add("ỨNG-PHÓ/SỰ-CỐ", "Ứng phó sự cố");
    add("a_b", std::nullopt);
    struct Case {
        Value query;
        std::vector<std::string> codes;
    } cases[] = {
        {"  39/2016\u3000", {"39/2016/NĐ-CP"}},
        {"NĐ-CP", {"39/2016/NĐ-CP"}},
        {"nđ-cp", {"39/2016/NĐ-CP"}},
        {"39/2016/NĐ-CP", {"39/2016/NĐ-CP"}},
        {"LUẬT atvslđ", {"Luật ATVSLĐ"}},
        {"QUY CHUẨN KỸ THUẬT", {"QCVN 18:2021/BXD"}},
        {"ứng-phó", {"ỨNG-PHÓ/SỰ-CỐ"}},
        {"bxd", {"QCVN 18:2021/BXD"}},
        {"2016%cp", {"39/2016/NĐ-CP"}},
        {"a_b", {"a_b"}},
        {"không có", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(search(args({{"query", c.query}})), c.codes) << json::to_compact(c.query);
    EXPECT_EQ(call("cmd_regulation_count").body, "5");
}

TEST_F(RegulationSearch, ListsAreCapped) {
    ASSERT_TRUE(conn->exec_script("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 650) "
                                  "INSERT INTO regulations (id, doc_code, name_vi) "
                                  "SELECT 'id' || i, printf('%04d/2020/TT', i), NULL FROM n")
                    .ok());
    struct Case {
        Value payload;
        size_t count;
        const char* first;
    } cases[] = {
        {args({}), 500, "0001/2020/TT"},
        {args({{"query", nullptr}}), 500, "0001/2020/TT"},
        {args({{"query", " \t "}}), 500, "0001/2020/TT"},
        {args({{"query", "_"}}), 200, "0001/2020/TT"},
        {args({{"query", "%"}}), 200, "0001/2020/TT"},
        {args({{"query", "/2020/tt"}}), 200, "0001/2020/TT"},
        {args({{"query", "06"}}), 67, "0006/2020/TT"},
        {args({{"query", "0640"}}), 1, "0640/2020/TT"},
    };
    for (const auto& c : cases) {
        auto codes = search(c.payload);
        EXPECT_EQ(codes.size(), c.count) << json::to_compact(c.payload);
        ASSERT_FALSE(codes.empty());
        EXPECT_EQ(codes.front(), c.first);
        EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    }
    EXPECT_EQ(call("cmd_regulation_count").body, "650");
}

}  // namespace
