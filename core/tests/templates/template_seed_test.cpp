/*
 * Tests for two one-time seeding commands. One writes the reference template files, their rows and
 * their links to requirements of the official library. The other links requirements of the audit
 * library to existing reference templates by code. Each seed is guarded by a marker setting: any
 * existing value stops the seed, and a failed run leaves neither rows nor marker. A content test
 * checks the built-in audit link table, and the last fixture shows the official-library command
 * triggering the template seed.
 */
#include <gtest/gtest.h>
#include <openssl/sha.h>

#include <set>

#include "templates/template_fixture.h"
#include "templates/template_seed_data.h"

using namespace kestrova;
using kestrova::testing::one;
using kestrova::testing::read_file;
using kestrova::testing::rows;

namespace {

// Lowercase hex of the SHA-256 digest, high nibble first: a byte 0xA7 becomes "a7", so 32 digest
// bytes give 64 characters.
std::string sha256_hex(const std::string& bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    std::string hex;
    for (unsigned char b : digest) {
        static const char* kDigits = "0123456789abcdef";
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

// Stable keys to which the official seed links its three templates.
const char* kAtldRecord = "VN-RPT::2026-06-30::01_ATLD::ATLD-RECORD-5";
const char* kZelFile = "VN-RPT::2026-06-30::Ho so ZEL::ZEL-FILE-ADHOC-16";

class TemplateSeed : public kestrova::testing::TemplateFixture {
protected:
    std::filesystem::path official_dir() const { return env.data_dir() / "templates" / "official"; }
    commands::Reply seed() { return call("cmd_ensure_official_templates"); }
    // Each link as key|code|sort_order|is_primary, ordered by key then position, so the link order
    // is checked along with the content.
    std::vector<std::string> links() {
        return rows(db(),
                    "SELECT r.stable_key, t.code, l.sort_order, l.is_primary FROM requirement_templates l "
                    "JOIN requirements r ON r.id = l.requirement_id JOIN templates t ON t.id = l.template_id "
                    "ORDER BY r.stable_key, l.sort_order");
    }
};

// With no official_library_id set, the seed still replies null but writes no folder, no rows and
// no marker.
TEST_F(TemplateSeed, WaitsForTheOfficialLibrary) {
    EXPECT_EQ(seed().body, "null");
    EXPECT_FALSE(std::filesystem::exists(env.data_dir() / "templates"));
    EXPECT_EQ(one(db(), "SELECT COUNT(*) FROM templates"), "0");
    EXPECT_EQ(setting("official_templates_seeded_v2"), "∅");
}

// The files' bytes are fixed: each digest was taken of the reference text.
TEST_F(TemplateSeed, WritesTheThreeReferenceTemplatesTheirRowsAndLinks) {
    std::string library = add_library("OFFICIAL", "VN_LAW");
    set("official_library_id", library);
    add_requirement(library, kAtldRecord);
    add_requirement(library, kZelFile);
    // 123,000,000 ns past the fixed instant shows up as the .123 fraction in created_at and
    // updated_at.
    env.services.now = [] { return kestrova::testing::fixed_instant(123'000'000); };
    EXPECT_EQ(seed().body, "null");

    // Path, exact byte size and digest for each file; any change to the seeded text breaks these.
    const std::vector<std::tuple<std::string, size_t, std::string>> files{
        {"ATVSLD/BM.AT.001.txt", 481, "3bc58eb55f2ca83e80b2e7b06c2028d4ec658e73ff5e38db62474d25dd98c237"},
        {"ATVSLD/BM.AT.002.txt", 311, "9e92b1de1fb7653009dbce09c8667b3dacfad7088f0d36422a54f498966ea64a"},
        {"ATVSLD/BM.AT.003.txt", 570, "4505395f27504bcc23839ecdd76a878787f23356fe54a434fda8a1ac2301bdb6"},
    };
    for (const auto& [path, size, digest] : files) {
        std::string bytes = read_file(official_dir() / path);
        EXPECT_EQ(bytes.size(), size) << path;
        EXPECT_EQ(sha256_hex(bytes), digest) << path;
    }

    // Seeded rows are locked REFERENCE templates with no library, owner or replaced code; only
    // BM.AT.002 is EXCEL.
    EXPECT_EQ(
        rows(db(),
             "SELECT code, name_vi, name_en, category, description, template_level, template_type, language, "
             "version_label, file_path, preview_path, library_id, owner_company_id, replaces_code, is_locked, "
             "created_at, updated_at FROM templates ORDER BY code"),
        (std::vector<std::string>{
            "BM.AT.001|Kế hoạch huấn luyện ATVSLĐ|∅|ATVSLD|∅|REFERENCE|WORD|vi|1.0|ATVSLD/BM.AT.001.txt|∅|∅|∅|∅|1|"
            "2026-07-01T08:15:30.123+00:00|2026-07-01T08:15:30.123+00:00",
            "BM.AT.002|Danh sách học viên huấn luyện|∅|ATVSLD|∅|REFERENCE|EXCEL|vi|1.0|ATVSLD/BM.AT.002.txt|∅|∅|∅|∅|"
            "1|2026-07-01T08:15:30.123+00:00|2026-07-01T08:15:30.123+00:00",
            "BM.AT.003|Biên bản huấn luyện ATVSLĐ|∅|ATVSLD|∅|REFERENCE|WORD|vi|1.0|ATVSLD/BM.AT.003.txt|∅|∅|∅|∅|1|"
            "2026-07-01T08:15:30.123+00:00|2026-07-01T08:15:30.123+00:00"}));
    // Each key gets all three codes at positions 1 to 3, and only position 1 is primary.
    EXPECT_EQ(links(), (std::vector<std::string>{
                           std::string(kAtldRecord) + "|BM.AT.001|1|1", std::string(kAtldRecord) + "|BM.AT.002|2|0",
                           std::string(kAtldRecord) + "|BM.AT.003|3|0", std::string(kZelFile) + "|BM.AT.001|1|1",
                           std::string(kZelFile) + "|BM.AT.002|2|0", std::string(kZelFile) + "|BM.AT.003|3|0"}));
    EXPECT_EQ(setting("official_templates_seeded_v2"), "1");
}

TEST_F(TemplateSeed, SkipsLinksWhoseRequirementIsAbsentOrDeleted) {
    std::string library = add_library("OFFICIAL", "VN_LAW");
    set("official_library_id", library);
    // Neither a deleted requirement nor a live one in an official library not named by
    // official_library_id gets a link. The three templates are still written.
    add_requirement(library, kZelFile, {.deleted = true});
    add_requirement(add_library("OFFICIAL", "ZEL_VN_AUDIT"), kAtldRecord);
    EXPECT_EQ(seed().body, "null");
    EXPECT_EQ(links(), std::vector<std::string>{});
    EXPECT_EQ(one(db(), "SELECT COUNT(*) FROM templates"), "3");
}

// Once done, a seed never runs again, whatever happens to its files.
TEST_F(TemplateSeed, RunsOnceUnderItsMarker) {
    std::string library = add_library("OFFICIAL", "VN_LAW");
    set("official_library_id", library);
    add_requirement(library, kAtldRecord);
    EXPECT_EQ(seed().body, "null");
    // Removing the files between runs does not cause a rewrite: the marker alone decides.
    std::filesystem::remove_all(official_dir());
    EXPECT_EQ(seed().body, "null");
    EXPECT_EQ(one(db(), "SELECT COUNT(*) FROM templates"), "3");
    EXPECT_EQ(links().size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(official_dir()));
}

// A marker row that exists blocks its seed whatever it holds. Both seeds leave the existing F009
// template unlinked and their markers unchanged.
TEST_F(TemplateSeed, AMarkerOfAnyValueKeepsItsSeedFromRunning) {
    std::string library = add_library("OFFICIAL", "VN_LAW");
    std::string audit = add_library("OFFICIAL", "ZEL_AUDIT");
    set("official_library_id", library);
    set("official_library_zel_audit", audit);
    add_requirement(library, kAtldRecord);
    add_requirement(audit, "VN-ZEL-AUDIT::2026-07-01::WORKPLACE::001");
    add_template("F009", "REFERENCE");
    set("official_templates_seeded_v2", "0");
    set("zel_audit_template_links_seeded_v1", "");
    EXPECT_EQ(seed().body, "null");
    EXPECT_EQ(call("cmd_ensure_zel_audit_template_links").body, "null");
    EXPECT_EQ(one(db(), "SELECT COUNT(*) FROM templates"), "1");
    EXPECT_EQ(links(), std::vector<std::string>{});
    EXPECT_EQ(setting("official_templates_seeded_v2"), "0");
    EXPECT_EQ(setting("zel_audit_template_links_seeded_v1"), "");
}

// A failed run leaves no rows and no marker; the next run seeds exactly once.
TEST_F(TemplateSeed, AFailedRunLeavesNothingBehind) {
    std::string library = add_library("OFFICIAL", "VN_LAW");
    set("official_library_id", library);
    add_requirement(library, kAtldRecord);
    // A plain file at the ATVSLD folder path makes creating that folder fail with the system's
    // text.
    kestrova::testing::write_file(official_dir() / "ATVSLD", "a file where the folder belongs");
    auto failed = seed();
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.body, "Not a directory");
    EXPECT_EQ(one(db(), "SELECT COUNT(*) FROM templates"), "0");
    EXPECT_EQ(setting("official_templates_seeded_v2"), "∅");

    std::filesystem::remove(official_dir() / "ATVSLD");
    // Once the obstacle is gone, the retry yields exactly three templates and three links, with
    // nothing duplicated from the failed attempt.
    EXPECT_EQ(seed().body, "null");
    EXPECT_EQ(one(db(), "SELECT COUNT(*) FROM templates"), "3");
    EXPECT_EQ(links().size(), 3u);
}

TEST_F(TemplateSeed, AuditLinksFollowTheirCodesPositions) {
    // Without official_library_zel_audit, the audit seed replies null and sets no marker.
    EXPECT_EQ(call("cmd_ensure_zel_audit_template_links").body, "null");
    EXPECT_EQ(setting("zel_audit_template_links_seeded_v1"), "∅");

    std::string audit = add_library("OFFICIAL", "ZEL_AUDIT");
    set("official_library_zel_audit", audit);
    add_requirement(audit, "VN-ZEL-AUDIT::2026-07-01::ATVSLD::001");
    add_requirement(audit, "VN-ZEL-AUDIT::2026-07-01::MACHINERY::014");
    add_requirement(audit, "VN-ZEL-AUDIT::2026-07-01::FIRE::001", {.deleted = true});
    // F001 (first code of ATVSLD) is absent; F002 and F011 are official, F010 only a company template.
    add_template("F002", "REFERENCE");
    add_template("F011", "REFERENCE");
    add_template("F018", "REFERENCE");
    add_template("F010", "COMPANY", "some-library");
    add_template("F009", "REFERENCE");
    // The deleted FIRE::001 requirement gets no link.
    EXPECT_EQ(call("cmd_ensure_zel_audit_template_links").body, "null");
    // Positions are the code's place in the key's code list plus one. In ATVSLD::001's list, F002
    // is second and F011 sixth, giving 2 and 6. F009 at position 1 is the only primary link.
    EXPECT_EQ(links(), (std::vector<std::string>{"VN-ZEL-AUDIT::2026-07-01::ATVSLD::001|F002|2|0",
                                                 "VN-ZEL-AUDIT::2026-07-01::ATVSLD::001|F011|6|0",
                                                 "VN-ZEL-AUDIT::2026-07-01::MACHINERY::014|F009|1|1"}));
    EXPECT_EQ(setting("zel_audit_template_links_seeded_v1"), "1");
}

// Checks the built-in audit link table: 134 entries, their sections in order, a few keys and 41
// distinct codes.
TEST(TemplateSeedContent, AuditLinkDocumentHas134LinksBySection) {
    const auto& links = templates::zel_audit_template_links();
    ASSERT_EQ(links.size(), 134u);
    std::vector<std::pair<std::string, int>> sections;
    for (const auto& link : links) {
        // Strips the shared key prefix, leaving section::number.
        std::string rest = link.stable_key.substr(std::string("VN-ZEL-AUDIT::2026-07-01::").size());
        std::string section = rest.substr(0, rest.find("::"));
        // A new count starts whenever the section changes, so a section split into two runs would
        // appear twice and fail the comparison.
        if (sections.empty() || sections.back().first != section) sections.emplace_back(section, 0);
        ++sections.back().second;
    }
    EXPECT_EQ(sections, (std::vector<std::pair<std::string, int>>{{"ATVSLD", 10},
                                                                  {"CONTRACTOR", 2},
                                                                  {"ATVSV", 4},
                                                                  {"TRAINING", 10},
                                                                  {"CERT", 5},
                                                                  {"MACHINERY", 14},
                                                                  {"CSE", 2},
                                                                  {"CHEM", 9},
                                                                  {"PPE", 6},
                                                                  {"ACCIDENT", 6},
                                                                  {"FIRE", 20},
                                                                  {"EMERGENCY", 4},
                                                                  {"WORKPLACE", 5},
                                                                  {"HEALTH", 16},
                                                                  {"ENV", 21}}));
    EXPECT_EQ(links[0].stable_key, "VN-ZEL-AUDIT::2026-07-01::ATVSLD::001");
    // The second entry is ATVSLD::003, so ATVSLD::002 has no entry.
    EXPECT_EQ(links[1].stable_key, "VN-ZEL-AUDIT::2026-07-01::ATVSLD::003");
    EXPECT_EQ(links.back().stable_key, "VN-ZEL-AUDIT::2026-07-01::ENV::021");
    EXPECT_EQ(links[0].codes, (std::vector<std::string_view>{"F001", "F002", "F005", "F006", "F007", "F011", "F012"}));
    std::set<std::string_view> codes;
    for (const auto& link : links) codes.insert(link.codes.begin(), link.codes.end());
    // Codes repeat across keys; the set collapses them to 41 distinct ones.
    EXPECT_EQ(codes.size(), 41u);
}

}  // namespace

namespace kestrova::testing {
namespace {

class EnsureOfficialLibrarySeeding : public LibraryFixture {};

// The official-library command seeds the reference templates right after creating the library.
TEST_F(EnsureOfficialLibrarySeeding, SeedsTheReferenceTemplatesOnceTheLibraryExists) {
    auto catalog = test_catalog(std::string("VN_LAW"), {{"K::1"}, {"K::2", "B"}});
    auto reply = call("cmd_ensure_official_library", args({{"catalogJson", json::Value(catalog)}}));
    ASSERT_TRUE(reply.ok) << reply.body;
    EXPECT_EQ(setting("official_templates_seeded_v2"), "1");
    // The three seeded templates have no library_id.
    EXPECT_EQ(rows(db(), "SELECT COUNT(*) FROM templates WHERE library_id IS NULL").at(0), "3");
    // A second call finds the library and leaves the seeded rows as they are.
    ASSERT_TRUE(call("cmd_ensure_official_library", args({{"catalogJson", json::Value(catalog)}})).ok);
    // The repeat call adds no templates.
    EXPECT_EQ(rows(db(), "SELECT COUNT(*) FROM templates").at(0), "3");
}

TEST_F(EnsureOfficialLibrarySeeding, AFailedLibraryLeavesTheTemplatesUnseeded) {
    // A catalog that is not JSON fails the command, and the template marker stays unset.
    auto reply = call("cmd_ensure_official_library", args({{"catalogJson", json::Value("not json")}}));
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(setting("official_templates_seeded_v2"), "∅");
}

}  // namespace
}  // namespace kestrova::testing
