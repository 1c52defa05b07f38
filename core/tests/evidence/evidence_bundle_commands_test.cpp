// Bundles through their commands: creation as inserted, listing with items
// oldest first, moving files between bundles, deletion that keeps the files,
// and the read-only templates.
#include "evidence/evidence_view_fixture.h"

namespace kestrova::testing {
namespace {

// Adds helpers that build the expected item JSON and read an item's bundle_id directly from the
// store.
class EvidenceBundleCommands : public EvidenceViewFixture {
protected:
    // The 15-key object of a row seeded by add_item.
    std::string item_json(const std::string& id, const std::string& file_name, const std::string& type,
                          const std::string& uploaded_at) const {
        // Matches the path where add_item puts a file: root/s-1/K1/<file_name>.
        const std::string path = (root() / "s-1" / "K1" / file_name).string();
        // Builds the compact object in the reply's key order. The tests compare whole strings, so
        // both the order and the values must match exactly.
        return R"({"id":")" + id + R"(","response_id":"r-1","file_name":")" + file_name + R"(","file_path":")" + path +
               R"(","file_hash":"h","uploaded_at":")" + uploaded_at +
               R"(","issued_date":null,"expiry_date":null,"file_type":")" + type + R"(","display_name":")" +
               file_name + R"(","storage_name":")" + file_name + R"(","original_file_name":")" + file_name +
               R"(","file_size_bytes":1,"notes":null,"uploaded_by":null})";
    }

    // Reads bundle_id for one evidence row and returns nullopt when it is NULL. The row is
    // expected to exist.
    std::optional<std::string> bundle_of(const std::string& evidence_id) {
        auto stmt = db::Stmt::prepare(*conn, "SELECT bundle_id FROM evidence WHERE id = ?1");
        EXPECT_TRUE(stmt.ok());
        stmt->bind(1, evidence_id);
        EXPECT_TRUE(*stmt->step());
        return *stmt->opt_text(0);
    }
};

TEST_F(EvidenceBundleCommands, CreateAnswersTheRowAsInsertedAndListsInCreationOrder) {
    // The name is stored exactly as given, even when empty. A missing templateId is null.
    EXPECT_EQ(ok("cmd_create_evidence_bundle", R"({"responseId":"r-1","name":""})"),
              R"({"id":"id-1","response_id":"r-1","name":"","template_id":null,)"
              R"("created_at":"2026-07-01T08:15:30+00:00","items":[]})");
    // Moves the fixture clock ahead by one hour, so the second bundle's created_at is 09:15:30
    // instead of 08:15:30.
    hours = 1;
    EXPECT_EQ(ok("cmd_create_evidence_bundle", R"({"responseId":"r-1","name":" Hồ sơ ","templateId":"T"})"),
              R"({"id":"id-2","response_id":"r-1","name":" Hồ sơ ","template_id":"T",)"
              R"("created_at":"2026-07-01T09:15:30+00:00","items":[]})");
    // A bundle of another answer, which the listing below leaves out.
    ok("cmd_create_evidence_bundle", R"({"responseId":"r-other","name":"X"})");
    EXPECT_EQ(ok("cmd_list_evidence_bundles", R"({"responseId":"r-1"})"),
              R"([{"id":"id-1","response_id":"r-1","name":"","template_id":null,)"
              R"("created_at":"2026-07-01T08:15:30+00:00","items":[]},)"
              R"({"id":"id-2","response_id":"r-1","name":" Hồ sơ ","template_id":"T",)"
              R"("created_at":"2026-07-01T09:15:30+00:00","items":[]}])");
    EXPECT_EQ(ok("cmd_list_evidence_bundles", R"({"responseId":"unknown"})"), "[]");
}

TEST_F(EvidenceBundleCommands, AssigningMovesAFileAndItemsComeOldestUploadFirst) {
    add_item("e-new", "new.pdf", "PDF", "a", "2026-07-01T10:00:00+00:00");
    add_item("e-old", "old.png", "IMAGE", "b", "2026-07-01T07:00:00+00:00");
    ok("cmd_create_evidence_bundle", R"({"responseId":"r-1","name":"A"})");  // id-1
    hours = 1;
    ok("cmd_create_evidence_bundle", R"({"responseId":"r-1","name":"B"})");  // id-2

    // e-new is assigned before e-old but is listed after it. Items are ordered by uploaded_at
    // (07:00 before 10:00), not by the order of assignment.
    EXPECT_EQ(ok("cmd_assign_evidence_to_bundle", R"({"evidenceId":"e-new","bundleId":"id-1"})"), "null");
    ok("cmd_assign_evidence_to_bundle", R"({"evidenceId":"e-old","bundleId":"id-1"})");
    const std::string a_items = "[" + item_json("e-old", "old.png", "IMAGE", "2026-07-01T07:00:00+00:00") + "," +
                                item_json("e-new", "new.pdf", "PDF", "2026-07-01T10:00:00+00:00") + "]";
    EXPECT_EQ(ok("cmd_list_evidence_bundles", R"({"responseId":"r-1"})"),
              R"([{"id":"id-1","response_id":"r-1","name":"A","template_id":null,)"
              R"("created_at":"2026-07-01T08:15:30+00:00","items":)" +
                  a_items +
                  R"(},{"id":"id-2","response_id":"r-1","name":"B","template_id":null,)"
                  R"("created_at":"2026-07-01T09:15:30+00:00","items":[]}])");

    // Assigning to another bundle moves the file out of id-1.
    ok("cmd_assign_evidence_to_bundle", R"({"evidenceId":"e-new","bundleId":"id-2"})");
    EXPECT_EQ(bundle_of("e-new"), "id-2");
    // An explicit null and a missing bundleId both clear the bundle. Each pass first assigns the
    // file to id-2 again, so each payload is tried on an assigned file.
    for (const char* payload : {R"({"evidenceId":"e-new","bundleId":null})", R"({"evidenceId":"e-new"})"}) {
        ok("cmd_assign_evidence_to_bundle", R"({"evidenceId":"e-new","bundleId":"id-2"})");
        EXPECT_EQ(ok("cmd_assign_evidence_to_bundle", payload), "null");
        EXPECT_EQ(bundle_of("e-new"), std::nullopt) << payload;
    }
    // An unknown evidence id still answers null, not an error.
    EXPECT_EQ(ok("cmd_assign_evidence_to_bundle", R"({"evidenceId":"unknown","bundleId":"id-2"})"), "null");
}

// A file of another answer put into the bundle is listed with it.
TEST_F(EvidenceBundleCommands, ItemsAreMatchedByBundleAlone) {
    // The item belongs to answer r-2 and sits outside the seeded folder.
    add_row("e-x", "r-2", "x.pdf", "PDF", "/elsewhere/x.pdf");
    ok("cmd_create_evidence_bundle", R"({"responseId":"r-1","name":"A"})");
    ok("cmd_assign_evidence_to_bundle", R"({"evidenceId":"e-x","bundleId":"id-1"})");
    auto listed = json::parse(ok("cmd_list_evidence_bundles", R"({"responseId":"r-1"})"));
    ASSERT_TRUE(listed.ok());
    // The first bundle lists the r-2 item, even though the bundle belongs to r-1.
    const auto& items = listed->as_array().at(0).find("items")->as_array();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].find("response_id")->as_string(), "r-2");
}

TEST_F(EvidenceBundleCommands, DeletingABundleLeavesItsFilesLoose) {
    add_item("e-1", "a.pdf", "PDF", "a");
    add_item("e-2", "b.pdf", "PDF", "b");
    ok("cmd_create_evidence_bundle", R"({"responseId":"r-1","name":"A"})");
    ok("cmd_assign_evidence_to_bundle", R"({"evidenceId":"e-1","bundleId":"id-1"})");
    ok("cmd_assign_evidence_to_bundle", R"({"evidenceId":"e-2","bundleId":"id-1"})");
    // Deleting the bundle clears bundle_id on both items. The file on disk remains.
    EXPECT_EQ(ok("cmd_delete_evidence_bundle", R"({"bundleId":"id-1"})"), "null");
    EXPECT_EQ(ok("cmd_list_evidence_bundles", R"({"responseId":"r-1"})"), "[]");
    EXPECT_EQ(bundle_of("e-1"), std::nullopt);
    EXPECT_EQ(bundle_of("e-2"), std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(root() / "s-1" / "K1" / "a.pdf"));
    // Deleting an unknown bundle also answers null.
    EXPECT_EQ(ok("cmd_delete_evidence_bundle", R"({"bundleId":"unknown"})"), "null");
}

// Both steps or neither: a bundle row that cannot be deleted keeps its files.
TEST_F(EvidenceBundleCommands, AFailedDeleteKeepsTheFilesInTheBundle) {
    add_item("e-1", "a.pdf", "PDF", "a");
    ok("cmd_create_evidence_bundle", R"({"responseId":"r-1","name":"A"})");
    ok("cmd_assign_evidence_to_bundle", R"({"evidenceId":"e-1","bundleId":"id-1"})");
    exec("CREATE TRIGGER keep_bundles BEFORE DELETE ON evidence_bundles BEGIN SELECT RAISE(ABORT, 'kept'); END;");
    // The refusal text is the trigger's message, and the item's bundle_id was not cleared.
    EXPECT_EQ(refused("cmd_delete_evidence_bundle", R"({"bundleId":"id-1"})"), "kept");
    EXPECT_EQ(bundle_of("e-1"), "id-1");
}

// Unlike the answer's own list, an item value of the wrong kind fails the listing.
TEST_F(EvidenceBundleCommands, AnItemOfTheWrongKindFailsTheListing) {
    add_item("e-1", "a.pdf", "PDF", "a");
    ok("cmd_create_evidence_bundle", R"({"responseId":"r-1","name":"A"})");
    ok("cmd_assign_evidence_to_bundle", R"({"evidenceId":"e-1","bundleId":"id-1"})");
    // Puts text into file_size_bytes. The listing then fails, and its error names that column.
    exec("UPDATE evidence SET file_size_bytes = 'big'");
    EXPECT_NE(refused("cmd_list_evidence_bundles", R"({"responseId":"r-1"})").find("file_size_bytes"),
              std::string::npos);
}

TEST_F(EvidenceBundleCommands, TemplatesOfAFrameworkByNameWithSlotsAsText) {
    // Framework F has no templates yet, so the reply is an empty array.
    EXPECT_EQ(ok("cmd_list_bundle_templates", R"({"frameworkId":"F"})"), "[]");
    // t1 is inserted without slots_json, and it lists as "[]". t3 belongs to another framework.
    exec(R"sql(INSERT INTO evidence_bundle_templates (id, framework_id, category_code, name) VALUES ('t1', 'F', NULL, 'Zeta');
               INSERT INTO evidence_bundle_templates VALUES ('t2', 'F', 'C1', 'Alpha', '[{"slot":"x"}]');
               INSERT INTO evidence_bundle_templates VALUES ('t3', 'G', NULL, 'Other', '[]');)sql");
    // Ordered by name: Alpha comes before Zeta, although t1 was inserted first. slots_json is
    // returned as an escaped JSON string, not parsed.
    EXPECT_EQ(ok("cmd_list_bundle_templates", R"({"frameworkId":"F"})"),
              R"([{"id":"t2","framework_id":"F","category_code":"C1","name":"Alpha","slots_json":"[{\"slot\":\"x\"}]"},)"
              R"({"id":"t1","framework_id":"F","category_code":null,"name":"Zeta","slots_json":"[]"}])");
}

}  // namespace
}  // namespace kestrova::testing
