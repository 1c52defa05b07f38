#include <gtest/gtest.h>

#include "library/library_fixture.h"

using namespace kestrova;
using json::Value;
using kestrova::testing::field;
using kestrova::testing::one;
using kestrova::testing::rows;
using kestrova::testing::test_catalog;
using kestrova::testing::TestReport;

namespace {

class LibraryOfficial : public kestrova::testing::LibraryFixture {
protected:
    Value ensure(const std::string& framework, const std::string& catalog) {
        if (framework == "VN_LAW") return ok("cmd_ensure_official_library", args({{"catalogJson", catalog}}));
        return ok("cmd_ensure_framework_library", args({{"frameworkId", framework}, {"catalogJson", catalog}}));
    }
    std::string library_for(const std::string& framework) {
        auto r = call("cmd_get_library_for_framework", args({{"frameworkId", framework}}));
        EXPECT_TRUE(r.ok) << r.body;
        return r.body;
    }
    // An official library row written directly, as older releases left them.
    std::string insert_official(const char* framework, const char* created_at) {
        std::string id = env.services.new_id();
        auto stmt = db::Stmt::prepare(db(),
                                      "INSERT INTO libraries (id, lib_type, name, is_locked, created_at, framework_id) "
                                      "VALUES (?1, 'OFFICIAL', 'Old', 1, ?2, ?3)");
        EXPECT_TRUE(stmt.ok());
        stmt->bind(1, id).bind(2, created_at);
        if (framework)
            stmt->bind(3, framework);
        else
            stmt->bind(3, nullptr);
        EXPECT_TRUE(stmt->run().ok());
        return id;
    }
};

TEST_F(LibraryOfficial, FirstStartBuildsSixRegisteredLibraries) {
    struct Framework {
        const char* id;
        const char* key;
        const char* name;
    } order[] = {
        {"ZEL_VN_AUDIT", "official_library_zel_vn_audit", "Official — ZEL VN Audit"},
        {"LABOR_ETHIC", "official_library_labor_ethic", "Official — Labor & Ethic"},
        {"CONSTRUCTION_LEGAL", "official_library_construction_legal", "Official — Construction Legal"},
        {"CONSTRUCTION_SITE", "official_library_construction_site", "Official — Construction Site"},
        {"VN_LAW", "official_library_id", "Official ZEL Library — Ostrel"},
        {"CONSTRUCTION_CONTRACTOR", "official_library_construction_contractor", "Official — Construction Contractor"},
    };
    for (const auto& f : order) {
        std::optional<std::string> framework;
        if (std::string(f.id) != "VN_LAW") framework = f.id;
        Value library =
            ensure(f.id, test_catalog(framework, {{std::string(f.id) + "::1"}, {std::string(f.id) + "::2"}}));
        EXPECT_EQ(field(library, "name"), f.name);
        EXPECT_EQ(field(library, "lib_type"), "OFFICIAL");
        EXPECT_EQ(library.find("is_locked")->as_bool(), true);
        EXPECT_EQ(library.find("requirement_count")->as_int(), 2);
        EXPECT_EQ(setting(f.key), field(library, "id"));
        EXPECT_EQ(library_for(f.id), "\"" + field(library, "id") + "\"");
    }
    EXPECT_EQ(one(db(), "SELECT COUNT(*) FROM libraries"), "6");
    std::string vn_law = setting("official_library_id");
    EXPECT_EQ(setting("active_library_id"), vn_law);
    EXPECT_EQ(rows(db(), "SELECT name, framework_id FROM libraries WHERE id = ?1", vn_law),
              std::vector<std::string>{"Official ZEL Library — Ostrel|VN_LAW"});

    // A second start finds every library again and builds nothing.
    for (const auto& f : order)
        EXPECT_EQ(setting(f.key), field(ensure(f.id, test_catalog(std::nullopt, {{"X::1"}})), "id"));
    EXPECT_EQ(one(db(), "SELECT COUNT(*) FROM libraries"), "6");
}

TEST_F(LibraryOfficial, RegisteredVnLawLibraryIsReturnedWithoutReadingTheCatalog) {
    std::string id = field(ensure("VN_LAW", test_catalog(std::nullopt, {{"K::1"}})), "id");
    ASSERT_TRUE(conn->exec_script("UPDATE libraries SET framework_id = NULL").ok());
    EXPECT_EQ(field(ensure("VN_LAW", "this is not JSON"), "id"), id);
    EXPECT_EQ(one(db(), "SELECT framework_id FROM libraries"), "VN_LAW");
}

TEST_F(LibraryOfficial, AdoptsAnOfficialLibraryWithoutFrameworkButNotOtherFrameworks) {
    insert_official("LABOR_ETHIC", "2026-01-01T00:00:00+00:00");
    std::string old = insert_official("", "2026-02-01T00:00:00+00:00");
    Value adopted = ensure("VN_LAW", "not read either");
    EXPECT_EQ(field(adopted, "id"), old);
    EXPECT_EQ(setting("official_library_id"), old);
    EXPECT_EQ(setting("active_library_id"), old);
    EXPECT_EQ(rows(db(), "SELECT framework_id FROM libraries WHERE id = ?1", old), std::vector<std::string>{""});
    ensure("VN_LAW", "not read");
    EXPECT_EQ(rows(db(), "SELECT framework_id FROM libraries WHERE id = ?1", old), std::vector<std::string>{"VN_LAW"});
}

TEST_F(LibraryOfficial, OtherFrameworksOfficialLibrariesAreNotAdopted) {
    std::string labor = insert_official("LABOR_ETHIC", "2026-01-01T00:00:00+00:00");
    Value created = ensure("VN_LAW", test_catalog(std::nullopt, {{"K::1"}}));
    EXPECT_NE(field(created, "id"), labor);
    EXPECT_EQ(field(created, "name"), "Official ZEL Library — Ostrel");
    EXPECT_EQ(one(db(), "SELECT COUNT(*) FROM libraries"), "2");
}

TEST_F(LibraryOfficial, FrameworkRefusals) {
    ensure("LABOR_ETHIC", test_catalog("LABOR_ETHIC", {{"L::1"}}));
    struct Case {
        const char* framework;
        std::string catalog;
        const char* refusal;
    } cases[] = {
        {"UNKNOWN", test_catalog(std::nullopt, {{"K::1"}}), "Framework không hỗ trợ: UNKNOWN"},
        {"", test_catalog(std::nullopt, {{"K::1"}}), "Framework không hỗ trợ: "},
        {"LABOR_ETHIC", "{", "EOF while parsing an object at line 1 column 1"},
    };
    for (const auto& c : cases) {
        auto r = call("cmd_ensure_framework_library", args({{"frameworkId", c.framework}, {"catalogJson", c.catalog}}));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.body, c.refusal);
    }
    EXPECT_EQ(call("cmd_get_library_for_framework", args({{"frameworkId", "vn_law"}})).body,
              "Framework không hỗ trợ: vn_law");
    EXPECT_EQ(one(db(), "SELECT COUNT(*) FROM libraries"), "1");
}

TEST_F(LibraryOfficial, ConstructionLibrariesRefreshReferencesOthersStayAsTheyAre) {
    const std::vector<std::string> decree06 = {"Nghị định 06/2021/NĐ-CP", "39/2016/NĐ-CP"};
    for (const char* framework : {"CONSTRUCTION_SITE", "LABOR_ETHIC"})
        ensure(framework, test_catalog(framework, {{"S::1", "A", decree06}, {"S::2"}}, "v1"));
    // The stored rows still carry the Decree 06 reference, as older releases kept it.
    ASSERT_TRUE(
        conn->exec_script(R"(UPDATE requirements SET legal_refs_json = '["Nghị định 06/2021/NĐ-CP","39/2016/NĐ-CP"]')")
            .ok());

    for (const char* framework : {"CONSTRUCTION_SITE", "LABOR_ETHIC"}) {
        Value library = ensure(framework, test_catalog(framework, {{"S::1", "A", decree06}, {"S::2"}, {"S::3"}}, "v2"));
        bool refreshed = std::string(framework) == "CONSTRUCTION_SITE";
        EXPECT_EQ(field(library, "version_label"), refreshed ? "v2" : "v1") << framework;
        EXPECT_EQ(library.find("requirement_count")->as_int(), 2) << framework;
        EXPECT_EQ(rows(db(), "SELECT legal_refs_json FROM requirements WHERE library_id = ?1 AND stable_key = 'S::1'",
                       field(library, "id")),
                  std::vector<std::string>{refreshed ? R"(["39/2016/NĐ-CP"])"
                                                     : R"(["Nghị định 06/2021/NĐ-CP","39/2016/NĐ-CP"])"})
            << framework;
    }
}

TEST_F(LibraryOfficial, AnEmptiedLibraryIsFilledAgainReusingItsModules) {
    std::string id = field(ensure("LABOR_ETHIC", test_catalog("LABOR_ETHIC", {{"L::1"}, {"L::2", "B"}})), "id");
    auto module_ids = rows(db(), "SELECT id FROM library_modules ORDER BY code");
    ASSERT_TRUE(conn->exec_script("DELETE FROM requirements; DELETE FROM requirement_regulations;").ok());

    Value filled = ensure("LABOR_ETHIC", test_catalog("LABOR_ETHIC", {{"L::1"}, {"L::2", "B"}}));
    EXPECT_EQ(field(filled, "id"), id);
    EXPECT_EQ(filled.find("requirement_count")->as_int(), 2);
    EXPECT_EQ(rows(db(), "SELECT id FROM library_modules ORDER BY code"), module_ids);
    EXPECT_EQ(rows(db(),
                   "SELECT r.stable_key, m.code FROM requirements r JOIN library_modules m ON m.id = r.module_id "
                   "ORDER BY r.stable_key"),
              (std::vector<std::string>{"L::1|A", "L::2|B"}));
}

TEST_F(LibraryOfficial, LookupsFallBackWithoutWriting) {
    EXPECT_EQ(library_for("ZEL_AUDIT"), "null");
    EXPECT_EQ(call("cmd_get_active_library_id").body, "null");

    std::string older = insert_official("ZEL_AUDIT", "2026-01-01T00:00:00+00:00");
    insert_official("ZEL_AUDIT", "2026-03-01T00:00:00+00:00");
    ASSERT_TRUE(set_setting_ok("official_library_zel_audit", "gone"));
    EXPECT_EQ(library_for("ZEL_AUDIT"), "\"" + older + "\"");
    EXPECT_EQ(setting("official_library_zel_audit"), "gone");

    // The active library falls back to official_library_id as it stands, existing or not.
    ASSERT_TRUE(set_setting_ok("active_library_id", "missing"));
    EXPECT_EQ(call("cmd_get_active_library_id").body, "null");
    ASSERT_TRUE(set_setting_ok("official_library_id", "also-missing"));
    EXPECT_EQ(call("cmd_get_active_library_id").body, "\"also-missing\"");
    ASSERT_TRUE(set_setting_ok("active_library_id", older));
    EXPECT_EQ(call("cmd_get_active_library_id").body, "\"" + older + "\"");
}

}  // namespace
