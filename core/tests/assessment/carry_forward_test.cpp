// Carrying answers forward through the assessment wizard: the options, the
// answer values, the parts of the new session, the evidence files with their
// history, and the rollback that removes copies. Ids "id-1", "id-2", ...
#include <gtest/gtest.h>

#include <map>

#include "assessment/wizard_fixture.h"
#include "evidence/evidence_copy.h"
#include "platform/assets.h"

namespace kestrova::testing {
namespace {

class CarryForward : public WizardFixture {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        add_program_campaign("prog", "camp");
    }

    // A wizard run into "camp" from the source "src"; `extra` is appended to the input object.
    json::Value carry(const std::string& mode, const std::string& framework, const std::string& extra) {
        return wizard(R"({"mode":")" + mode + R"(","framework_id":")" + framework +
                      R"(","session_name":"S","period_label":"Q3","existing_campaign_id":"camp",)"
                      R"("source_session_id":"src")" + extra + "}");
    }

    // The keys of the answers carried into the reply's session.
    std::vector<std::string> carried_keys(const json::Value& reply) const {
        return rows(*conn, "SELECT stable_key FROM responses WHERE session_id = ?1 ORDER BY stable_key",
                    at(reply, {"session", "id"}));
    }

    // Stores a file under the evidence folder of "src" and its row for the answer.
    struct StoredEvidence {
        std::string id;
        std::string file_path;  // relative to the data folder, or absolute
        std::optional<std::string> content;  // no file when none
        std::string file_name;
        std::optional<std::string> original_file_name;
        std::optional<std::string> display_name;
        std::optional<std::string> file_type;
        std::string uploaded_at;
    };
    void add_evidence(const std::string& response_id, const StoredEvidence& e) {
        const std::filesystem::path path =
            e.file_path.starts_with("/") ? std::filesystem::path(e.file_path) : env.data_dir() / e.file_path;
        if (e.content) write_file(path, *e.content);
        auto stmt = db::Stmt::prepare(
            *conn,
            "INSERT INTO evidence (id, response_id, file_name, file_path, file_hash, uploaded_at, issued_date,"
            " expiry_date, file_type, display_name, storage_name, original_file_name, file_size_bytes, notes,"
            " uploaded_by) VALUES (?1, ?2, ?3, ?4, ?5, ?6, '2026-01-01', '2027-01-01', ?7, ?8, ?9, ?10, ?11,"
            " 'ghi chú', 'người A')");
        ASSERT_TRUE(stmt.ok());
        stmt->bind(1, e.id)
            .bind(2, response_id)
            .bind(3, e.file_name)
            .bind(4, path.string())
            .bind(5, evidence::sha256_hex(e.content.value_or("")))
            .bind(6, e.uploaded_at)
            .bind(7, e.file_type)
            .bind(8, e.display_name)
            .bind(9, path.filename().string())
            .bind(10, e.original_file_name)
            .bind(11, static_cast<int64_t>(e.content.value_or("").size()));
        ASSERT_TRUE(stmt->run().ok());
    }

    // Every regular file under the evidence folder, relative to it, sorted.
    std::vector<std::string> evidence_files() const {
        std::vector<std::string> files;
        std::error_code ec;
        const auto root = env.data_dir() / "evidence";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec))
            if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), root).string());
        std::sort(files.begin(), files.end());
        return files;
    }
};

constexpr const char* kAllOn =
    R"({"pass":true,"comment":true,"evidence":false,"action_plan":true,"finding":true,"responsible":true,)"
    R"("attachments":false})";

std::string options(bool pass, bool comment, bool action_plan, bool finding, bool responsible) {
    auto b = [](bool v) { return v ? "true" : "false"; };
    return std::string(R"(,"carry_forward":{"pass":)") + b(pass) + R"(,"comment":)" + b(comment) +
           R"(,"evidence":false,"action_plan":)" + b(action_plan) + R"(,"finding":)" + b(finding) +
           R"(,"responsible":)" + b(responsible) + R"(,"attachments":false})";
}

TEST_F(CarryForward, OptionsAndAnswerValuesDecideWhatIsCarried) {
    add_numbered_session("src", "ZEL_AUDIT", "camp", 1, "2026-05-01");
    const std::vector<Answer> answers = {
        {"K1", "PASS", "n1", "a1", "2026-08-01", "HIGH", "an1"},
        {"K2", "N_A", "n2"},
        {"K3", "FAIL", "n3", "a3", "2026-06-01", "LOW", "an3"},
        {"K4", "PARTIAL", "n4", "a4"},
        {"K5", std::nullopt, "n5", "a5"},
        {"K6", "YES", "n6"},
        {"K7", "NO", "n7", "a7"},
        {"K8", "pass", "n8"},
    };
    for (const auto& a : answers) add_answer("src", a);
    const auto source_before = answers_of("src");
    const std::string k1 = "K1|PASS|n1|a1|2026-08-01|HIGH|an1";
    const std::string k2 = "K2|N_A|n2|∅|∅|∅|∅";
    const std::string k3 = "K3|FAIL|n3|a3|2026-06-01|LOW|an3";
    const std::string k4 = "K4|PARTIAL|n4|a4|∅|∅|∅";
    struct Case {
        const char* name;
        const char* mode;
        std::string extra;
        std::vector<std::string> carried;
    } cases[] = {
        {"options absent", "continue", "", {k1, k2, k3, k4}},
        {"all options on, no evidence", "reassessment", std::string(R"(,"carry_forward":)") + kAllOn,
         {k1, k2, k3, k4}},
        {"failing answers only", "continue", options(false, true, true, true, true), {k3, k4}},
        {"pass alone carries failing answers too", "continue", options(true, true, true, false, true),
         {k1, k2, k3, k4}},
        {"neither pass nor finding", "continue", options(false, true, true, false, true), {}},
        {"answers alone", "continue", options(true, false, false, true, false),
         {"K1|PASS|∅|∅|∅|∅|∅", "K2|N_A|∅|∅|∅|∅|∅", "K3|FAIL|∅|∅|∅|∅|∅", "K4|PARTIAL|∅|∅|∅|∅|∅"}},
        {"the one responsible without the plan", "continue", options(true, true, false, true, true),
         {"K1|PASS|n1|a1|∅|∅|∅", "K2|N_A|n2|∅|∅|∅|∅", "K3|FAIL|n3|a3|∅|∅|∅", "K4|PARTIAL|n4|a4|∅|∅|∅"}},
        {"the plan without the one responsible", "continue", options(true, true, true, true, false),
         {"K1|PASS|n1|∅|2026-08-01|HIGH|an1", k2, "K3|FAIL|n3|∅|2026-06-01|LOW|an3", "K4|PARTIAL|n4|∅|∅|∅|∅"}},
        {"follow-up, options absent", "follow_up", "", {k3, k4}},
        {"follow-up with neither pass nor finding", "follow_up", options(false, true, true, false, true), {}},
    };
    for (const auto& c : cases) {
        auto reply = carry(c.mode, "ZEL_AUDIT", c.extra);
        const std::string session = at(reply, {"session", "id"});
        EXPECT_EQ(answers_of(session), c.carried) << c.name;
        EXPECT_EQ(at(reply, {"carried_count"}), std::to_string(c.carried.size())) << c.name;
        EXPECT_EQ(at(reply, {"follow_up_keys"}), R"(["K3","K4"])") << c.name;
        for (const auto& line : rows(*conn, "SELECT updated_at FROM responses WHERE session_id = ?1", session))
            EXPECT_EQ(line, stamp()) << c.name;
    }
    EXPECT_EQ(answers_of("src"), source_before);
    EXPECT_EQ(one(*conn, "SELECT COUNT(*) FROM evidence"), "0");
}

// A source without answers: nothing carried, nothing listed.
TEST_F(CarryForward, EmptySourceCarriesNothing) {
    add_numbered_session("src", "ZEL_AUDIT", "camp", 1, "2026-05-01");
    auto reply = carry("follow_up", "ZEL_AUDIT", "");
    EXPECT_EQ(at(reply, {"carried_count"}) + "|" + at(reply, {"follow_up_keys"}) + "|" +
                  at(reply, {"session", "follow_up_filter_json"}),
              "0|[]|null");
    EXPECT_TRUE(answers_of(at(reply, {"session", "id"})).empty());
}

// An answer's part is its item's part in the session's catalog snapshot, else
// in the framework's shipped catalog; the key's third segment only decides for
// keys that neither knows.
TEST_F(CarryForward, ActivePartsDecideByTheCatalogsPartThenTheKeySegment) {
    const std::map<std::string, std::string> shipped = {
        {"assessment-frameworks.json",
         R"({"frameworks":[{"id":"LABOR_ETHIC"},{"id":"ZEL_VN_AUDIT","catalogFile":"vn-audit.json"}]})"},
        {"vn-audit.json",
         R"({"reports":[{"stableKey":"A::v::01_ATLD::1","part":"LEGAL"},{"stableKey":"A::v::CHK-X::2",)"
         R"("part":"CHECKLIST"},{"stableKey":"A::v::LEGAL-NOPART::3"},"stray"]})"},
    };
    env.services.shipped_catalog_file = [&shipped](std::string_view name) -> std::optional<std::string> {
        auto found = shipped.find(std::string(name));
        if (found == shipped.end()) return std::nullopt;
        return found->second;
    };
    add_numbered_session("src", "ZEL_VN_AUDIT", "camp", 1, "2026-05-01");
    for (const char* key : {"A::v::01_ATLD::1", "A::v::CHK-X::2", "A::v::LEGAL-NOPART::3", "A::v::LEGAL-EXTRA::4",
                            "A::v::OTHER::5", "TWO::segments"})
        add_answer("src", {key, "PASS"});
    const std::vector<std::string> all = {"A::v::01_ATLD::1",   "A::v::CHK-X::2", "A::v::LEGAL-EXTRA::4",
                                          "A::v::LEGAL-NOPART::3", "A::v::OTHER::5", "TWO::segments"};
    const std::string snapshot =
        R"({"format":"construction-catalog-v1","framework_id":"ZEL_VN_AUDIT","catalog":{"reports":[)"
        R"({"stableKey":"A::v::CHK-X::2","part":"LEGAL"},{"stableKey":"A::v::LEGAL-EXTRA::4"}]}})";
    auto replaced = [&](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    struct Case {
        const char* name;
        std::optional<std::string> context;
        std::optional<std::string> catalog;
        std::vector<std::string> carried;
        bool without_shipped = false;
    } cases[] = {
        {"no context", std::nullopt, std::nullopt, all},
        {"blank context", " \n ", std::nullopt, all},
        {"context not JSON", "{active_parts", std::nullopt, all},
        {"no active parts", R"({"other":["LEGAL"]})", std::nullopt, all},
        {"active parts not a list", R"({"active_parts":"LEGAL"})", std::nullopt, all},
        {"empty list", R"({"active_parts":[]})", std::nullopt, all},
        {"no texts", R"({"active_parts":[1,true,null]})", std::nullopt, all},
        {"ALL beside a part", R"({"active_parts":["LEGAL","ALL"]})", std::nullopt, all},
        {"lower case", R"({"active_parts":["legal"]})", std::nullopt,
         {"A::v::01_ATLD::1", "A::v::LEGAL-EXTRA::4", "TWO::segments"}},
        {"a part among other values", R"({"active_parts":["CHECKLIST",5]})", std::nullopt,
         {"A::v::CHK-X::2", "TWO::segments"}},
        {"a category code the catalog overrules", R"({"active_parts":["ATLD"]})", std::nullopt, {"TWO::segments"}},
        {"an empty part", R"({"active_parts":[""]})", std::nullopt,
         {"A::v::01_ATLD::1", "A::v::CHK-X::2", "A::v::LEGAL-EXTRA::4", "A::v::OTHER::5", "TWO::segments"}},
        {"the snapshot first", R"({"active_parts":["LEGAL"]})", snapshot,
         {"A::v::01_ATLD::1", "A::v::CHK-X::2", "TWO::segments"}},
        {"a snapshot of another framework", R"({"active_parts":["LEGAL"]})",
         replaced(snapshot, "ZEL_VN_AUDIT", "LABOR_ETHIC"),
         {"A::v::01_ATLD::1", "A::v::LEGAL-EXTRA::4", "TWO::segments"}},
        {"a snapshot of another format", R"({"active_parts":["LEGAL"]})",
         replaced(snapshot, "construction-catalog-v1", "construction-catalog-v2"),
         {"A::v::01_ATLD::1", "A::v::LEGAL-EXTRA::4", "TWO::segments"}},
        {"no shipped catalog: the segment alone", R"({"active_parts":["LEGAL"]})", std::nullopt,
         {"A::v::LEGAL-EXTRA::4", "A::v::LEGAL-NOPART::3", "TWO::segments"}, true},
    };
    for (const auto& c : cases) {
        if (c.without_shipped) env.services.shipped_catalog_file = nullptr;
        json::Object extra{{"context_snapshot_json", c.context ? json::Value(*c.context) : json::Value()},
                           {"catalog_snapshot_json", c.catalog ? json::Value(*c.catalog) : json::Value()}};
        std::string members = json::to_compact(json::Value(extra));
        auto reply = carry("continue", "ZEL_VN_AUDIT", "," + members.substr(1, members.size() - 2));
        EXPECT_EQ(carried_keys(reply), c.carried) << c.name;
        EXPECT_EQ(at(reply, {"carried_count"}), std::to_string(c.carried.size())) << c.name;
    }
}

// With the catalogs the program ships: a legal item whose key names a category.
TEST_F(CarryForward, ShippedCatalogGivesTheParts) {
    env.services.shipped_catalog_file = [](std::string_view name) {
        return platform::get_asset("/catalog/" + std::string(name));
    };
    add_numbered_session("src", "ZEL_VN_AUDIT", "camp", 1, "2026-05-01");
    const std::string legal = "VN-RPT::2026-06-30::01_ATLD::ATLD-PERIODIC-1";
    const std::string checklist = "VN-ZEL-AUDIT::2026-07-01::ATVSLD::001";
    add_answer("src", {legal, "FAIL"});
    add_answer("src", {checklist, "PASS"});
    for (const auto& [part, key] : std::vector<std::pair<std::string, std::string>>{{"LEGAL", legal},
                                                                                   {"CHECKLIST", checklist}}) {
        auto reply = carry("continue", "ZEL_VN_AUDIT",
                           R"(,"context_snapshot_json":"{\"active_parts\":[\")" + part + R"(\"]}")");
        EXPECT_EQ(carried_keys(reply), std::vector<std::string>{key}) << part;
    }
}

TEST_F(CarryForward, EvidenceIsCopiedWithEqualHashesAndItsHistory) {
    add_numbered_session("src", "ZEL_AUDIT", "camp", 1, "2026-05-01");
    add_answer("src", {"VN::ATLĐ::1", "FAIL"});
    add_answer("src", {"K2", "PASS"});
    const TempDir outside;
    write_file(outside.path() / "bên ngoài.pdf", "outside");
    write_file(env.data_dir() / "secret.txt", "secret");
    add_evidence("src/VN::ATLĐ::1", {"e-old", "evidence/src/VN__ATL___1/e-old.pdf", "biên bản cũ", "e-old.pdf",
                                     "Biên bản.pdf", "Biên bản tháng 6", "PDF", "2026-06-01T00:00:00+00:00"});
    add_evidence("src/VN::ATLĐ::1", {"e-new", "evidence/src/VN__ATL___1/e-new.JPG", "ảnh mới", "ảnh chụp.JPG",
                                     std::nullopt, std::nullopt, std::nullopt, "2026-06-03T00:00:00+00:00"});
    add_evidence("src/VN::ATLĐ::1", {"e-gone", "evidence/src/VN__ATL___1/e-gone.pdf", std::nullopt, "mất.pdf",
                                     std::nullopt, std::nullopt, "PDF", "2026-06-02T00:00:00+00:00"});
    add_evidence("src/VN::ATLĐ::1", {"e-outside", (outside.path() / "bên ngoài.pdf").string(), "outside",
                                     "bên ngoài.pdf", std::nullopt, std::nullopt, "PDF", "2026-06-04T00:00:00+00:00"});
    add_evidence("src/VN::ATLĐ::1", {"e-climb", "evidence/src/../../secret.txt", "secret", "secret.txt",
                                     std::nullopt, std::nullopt, "TEXT", "2026-06-05T00:00:00+00:00"});
    add_evidence("src/K2", {"e-k2", "evidence/src/K2/e-k2", "ghi chép", "ghi chép.t$t", std::nullopt, std::nullopt,
                            std::nullopt, "2026-06-01T00:00:00+00:00"});
    // Every open fills the names a row lacks from its file name; the rows as the wizard meets them.
    ok("cmd_list_programs", "{}");
    const auto source_rows = rows(*conn, "SELECT * FROM evidence ORDER BY id");
    const auto source_files = evidence_files();

    hours = 2;
    auto reply = carry("continue", "ZEL_AUDIT",
                       R"(,"carry_forward":{"pass":true,"comment":true,"evidence":true,"action_plan":true,)"
                       R"("finding":true,"responsible":true,"attachments":true})");
    const std::string session = at(reply, {"session", "id"});
    EXPECT_EQ(at(reply, {"carried_count"}), "2");

    // Newest first; each copy under its own new id, in the new session's folder.
    auto copies = rows(*conn,
                       "SELECT r.stable_key, e.id, e.file_name, e.display_name, e.original_file_name, e.storage_name,"
                       " e.file_type, e.issued_date, e.expiry_date, e.notes, e.uploaded_by, e.file_size_bytes,"
                       " e.uploaded_at, e.file_hash, e.file_path, e.bundle_id FROM evidence e"
                       " JOIN responses r ON r.id = e.response_id WHERE r.session_id = ?1 ORDER BY r.stable_key, e.rowid",
                       session);
    ASSERT_EQ(copies.size(), 3u);
    auto field = [](const std::string& line, size_t n) {
        size_t start = 0;
        for (size_t i = 0; i < n; ++i) start = line.find('|', start) + 1;
        return line.substr(start, line.find('|', start) - start);
    };
    const std::string at_copy = stamp();
    struct Expected {
        const char* key;
        const char* folder;
        std::string names;  // file_name|display|original|type|issued|expiry|notes|by
        std::string extension;
        std::string content;
    } expected[] = {
        {"K2", "K2",
         "ghi chép.t$t|ghi chép.t$t|ghi chép.t$t|FILE|2026-01-01|2027-01-01|ghi chú|carry-forward",
         "", "ghi chép"},
        {"VN::ATLĐ::1", "VN__ATL___1",
         "ảnh chụp.JPG|ảnh chụp.JPG|ảnh chụp.JPG|IMAGE|2026-01-01|2027-01-01|ghi chú|carry-forward",
         ".JPG", "ảnh mới"},
        {"VN::ATLĐ::1", "VN__ATL___1",
         "Biên bản.pdf|Biên bản tháng 6|Biên bản.pdf|PDF|2026-01-01|2027-01-01|ghi chú|carry-forward",
         ".pdf", "biên bản cũ"},
    };
    std::vector<std::string> audit;
    for (size_t i = 0; i < 3; ++i) {
        const auto& line = copies[i];
        const auto& e = expected[i];
        const std::string id = field(line, 1);
        EXPECT_EQ(field(line, 0), e.key);
        std::string names;
        for (size_t f : {2, 3, 4, 6, 7, 8, 9, 10}) names += (names.empty() ? "" : "|") + field(line, f);
        EXPECT_EQ(names, e.names) << e.key;
        EXPECT_EQ(field(line, 11) + "|" + field(line, 12) + "|" + field(line, 13),
                  std::to_string(e.content.size()) + "|" + at_copy + "|" + evidence::sha256_hex(e.content))
            << e.key;
        EXPECT_EQ(field(line, 5), id + e.extension);
        const auto path = env.data_dir() / "evidence" / session / e.folder / (id + e.extension);
        EXPECT_EQ(field(line, 14), path.string());
        EXPECT_EQ(read_file(path), e.content);
        EXPECT_EQ(evidence::sha256_hex(read_file(path)), field(line, 13));
        EXPECT_EQ(field(line, 15), "∅");
        audit.push_back(id + "|" + session + "|CARRY_FORWARD|" + field(line, 2) + "|" + at_copy);
    }
    EXPECT_EQ(rows(*conn,
                   "SELECT a.evidence_id, a.session_id, a.action, a.detail, a.created_at FROM evidence_audit_log a"
                   " JOIN responses r ON r.id = a.response_id AND r.session_id = ?1 ORDER BY r.stable_key, a.rowid",
                   session),
              audit);
    EXPECT_EQ(rows(*conn, "SELECT * FROM evidence WHERE id IN ('e-old','e-new','e-gone','e-outside','e-climb','e-k2')"
                          " ORDER BY id"),
              source_rows);
    auto now_files = evidence_files();
    for (const auto& file : source_files) EXPECT_NE(std::find(now_files.begin(), now_files.end(), file), now_files.end());
    EXPECT_EQ(now_files.size(), source_files.size() + 3);
}

// A run that fails after files were copied keeps none of them, nor any row.
TEST_F(CarryForward, FailedRunRemovesTheCopiedFiles) {
    add_numbered_session("src", "ZEL_AUDIT", "camp", 1, "2026-05-01");
    add_answer("src", {"A1", "FAIL"});
    add_answer("src", {"Z2", "PASS"});
    add_evidence("src/A1", {"e1", "evidence/src/A1/e1.pdf", "một", "một.pdf", std::nullopt, std::nullopt, "PDF",
                            "2026-06-01T00:00:00+00:00"});
    exec("CREATE TRIGGER refuse_z2 BEFORE INSERT ON responses WHEN NEW.stable_key = 'Z2'"
         " BEGIN SELECT RAISE(ABORT, 'không lưu được'); END");
    const std::string before = counts();
    const auto files_before = evidence_files();
    EXPECT_EQ(refusal("cmd_run_assessment_wizard",
                      R"({"mode":"continue","framework_id":"ZEL_AUDIT","session_name":"S","period_label":"Q3",)"
                      R"("existing_campaign_id":"camp","carry_forward":{"pass":true,"comment":true,"evidence":true,)"
                      R"("action_plan":true,"finding":true,"responsible":true,"attachments":false}})"),
              "không lưu được");
    EXPECT_EQ(counts(), before);
    EXPECT_EQ(one(*conn, "SELECT COUNT(*) FROM evidence_audit_log"), "0");
    EXPECT_EQ(evidence_files(), files_before);
}

// The new session is in the campaign before its answers are saved, so a
// carried failing answer takes over the campaign's finding instead of adding one.
TEST_F(CarryForward, CampaignKeepsOneConstructionFindingPerRequirement) {
    add_numbered_session("src", "CONSTRUCTION_SITE", "camp", 1, "2026-05-01");
    ok("cmd_save_response", R"({"sessionId":"src","stableKey":"SITE::v::SITE-PILE::1","response":"FAIL"})");
    ASSERT_EQ(one(*conn, "SELECT session_id FROM construction_findings WHERE campaign_id = 'camp'"), "src");
    auto reply = carry("continue", "CONSTRUCTION_SITE", "");
    EXPECT_EQ(rows(*conn, "SELECT session_id, campaign_id, status, origin_session_id FROM construction_findings"
                          " WHERE stable_key = 'SITE::v::SITE-PILE::1'"),
              std::vector<std::string>{at(reply, {"session", "id"}) + "|camp|OPEN|src"});
}

}  // namespace
}  // namespace kestrova::testing
