#include <gtest/gtest.h>

#include "evidence/evidence_store.h"
#include "evidence_fixture.h"

namespace kestrova::testing {
namespace {

class ListEvidence : public EvidenceFixture {
protected:
    void insert(const std::string& id, const std::string& uploaded_at, const std::string& tail) {
        exec("INSERT INTO evidence (id, response_id, file_name, file_path, file_hash, uploaded_at, file_size_bytes,"
             " file_type, notes) VALUES ('" + id + "', 'r-open', 'f', 'p', 'h', '" + uploaded_at + "', " + tail + ")");
    }
};

TEST_F(ListEvidence, NewestFirstAndEmptyForAnAnswerWithoutItemsOrAnUnknownId) {
    insert("old", "2026-01-01T00:00:00+00:00", "1, 'PDF', NULL");
    insert("new", "2026-03-01T00:00:00+00:00", "2, 'PDF', NULL");
    insert("mid", "2026-02-01T00:00:00+00:00", "3, 'PDF', NULL");
    auto list = json::parse(ok("cmd_list_evidence", R"({"responseId":"r-open"})"));
    ASSERT_TRUE(list.ok());
    std::string order;
    for (const auto& item : list->as_array()) order += member(item, "id") + ",";
    EXPECT_EQ(order, "new,mid,old,");
    EXPECT_EQ(ok("cmd_list_evidence", R"({"responseId":"r-closed"})"), "[]");
    EXPECT_EQ(ok("cmd_list_evidence", R"({"responseId":"nobody"})"), "[]");
}

TEST_F(ListEvidence, OptionalColumnsOfAnotherKindReadAsNullAndRequiredOnesFailTheList) {
    // Text affinity turns numbers into text, so the wrong kind in a text column is a blob.
    insert("odd", "t", "'big', X'ff', X'00'");
    auto list = json::parse(ok("cmd_list_evidence", R"({"responseId":"r-open"})"));
    ASSERT_TRUE(list.ok());
    const json::Value& item = list->as_array().at(0);
    EXPECT_EQ(member(item, "file_size_bytes"), "null");
    EXPECT_EQ(member(item, "file_type"), "null");
    EXPECT_EQ(member(item, "notes"), "null");

    exec("UPDATE evidence SET notes = CAST(X'c3' AS TEXT), file_size_bytes = 3.5");
    list = json::parse(ok("cmd_list_evidence", R"({"responseId":"r-open"})"));
    EXPECT_EQ(member(list->as_array().at(0), "notes"), "null");
    EXPECT_EQ(member(list->as_array().at(0), "file_size_bytes"), "null");

    insert("broken", "t", "1, 'PDF', NULL");
    exec("UPDATE evidence SET file_path = X'07' WHERE id = 'broken'");
    auto r = call("cmd_list_evidence", R"({"responseId":"r-open"})");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.body, "Invalid column type Blob at index: 3, name: file_path");

    exec("UPDATE evidence SET file_path = CAST(X'ff' AS TEXT) WHERE id = 'broken'");
    r = call("cmd_list_evidence", R"({"responseId":"r-open"})");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.body, "Invalid UTF-8 text at index: 3, name: file_path");
}

TEST_F(ListEvidence, TheAnswerOfAnItemIsFoundOrReportedMissingWithOneText) {
    auto found = evidence::response_for_evidence(*conn, "r-open");
    ASSERT_TRUE(found.ok());
    EXPECT_EQ(found->session_id, "s-open");
    EXPECT_EQ(found->stable_key, "VN::ATLĐ::1");
    exec("INSERT INTO responses (id, session_id, stable_key, updated_at) VALUES ('r-bad', CAST(X'ff' AS TEXT), 'K', 't')");
    for (const char* id : {"nobody", "r-bad"}) {
        auto missing = evidence::response_for_evidence(*conn, id);
        ASSERT_FALSE(missing.ok());
        EXPECT_EQ(missing.error_text(), "Không tìm thấy câu trả lời để đính kèm bằng chứng.");
    }
}

}  // namespace
}  // namespace kestrova::testing
