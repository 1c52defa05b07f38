// The construction project package through the dispatcher: the refusals in their
// order, the layout of the two workspaces and the root manifest.
#include <gtest/gtest.h>

#include "package/package_fixture.h"
#include "package/project_package.h"

namespace kestrova::testing {
namespace {

using json::Value;

class ProjectPackage : public PackageFixture {
protected:
    void SetUp() override {
        PackageFixture::SetUp();
        add_session({.id = "legal",
                     .name = "Pháp lý",
                     .framework = "CONSTRUCTION_LEGAL",
                     .context = R"({"format":"construction-context-v2","project":{"name":"Tòa A","project_code":"PA-01"}})",
                     .catalog = R"({"format":"construction-catalog-v1"})",
                     .resources = R"({"format":"construction-resources-v1"})"});
        add_session({.id = "site", .name = "Hiện trường", .framework = "CONSTRUCTION_SITE"});
        add_session({.id = "law", .name = "Luật"});
        add_answer({.id = "l1", .session_id = "legal", .key = "L::1", .response = "FAIL"});
        add_answer({.id = "s1", .session_id = "site", .key = "S::1", .response = "PASS"});
        add_evidence("el", "l1", "legal", "L__1", "legal-file", "giấy phép.pdf", "2026-06-05T00:00:00+00:00");
        add_evidence("es", "s1", "site", "S__1", "site-file", "ảnh.jpg", "2026-06-05T00:00:00+00:00");
    }

    json::Object project_input(const std::string& legal, const std::string& site) {
        return json::Object{{"legalSessionId", Value(legal)},
                            {"siteSessionId", Value(site)},
                            {"destPath", dest.string()},
                            {"evidenceMode", "SELECTED"},
                            {"selectedEvidenceIds", Value(json::Array{"el", "unknown"})},
                            {"includeReportPdf", true},
                            {"includeReportXlsx", true},
                            {"reportPdf", Value(json::Array{})},
                            {"reportXlsx", Value(json::Array{80, 75})},
                            {"legalCatalogTotal", 3},
                            {"siteCatalogTotal", 2}};
    }

    std::filesystem::path dest = out.path() / "du-an.zip";
};

TEST_F(ProjectPackage, WritesTheReportsBothWorkspacesAndTheRootManifest) {
    EXPECT_EQ(ok("cmd_export_construction_project_package", input(project_input("legal", "site"))),
              "\"" + dest.string() + "\"");
    auto entries = entries_of(dest);
    EXPECT_EQ(names_of(entries),
              (std::vector<std::string>{"Report.xlsx", "legal/assessment.json", "legal/snapshots/context_snapshot.json",
                                        "legal/snapshots/catalog_snapshot.json",
                                        "legal/snapshots/resources_snapshot.json", "legal/findings.json",
                                        "legal/actions.json", "legal/Evidence/Requirement_L__1/gi_y_ph_p.pdf",
                                        "legal/manifest.json", "site/assessment.json", "site/findings.json",
                                        "site/actions.json", "site/manifest.json", "manifest.json"}));
    EXPECT_EQ(entry(entries, "manifest.json"), R"({
  "format": "zel-construction-project-v1",
  "exported_at": "2026-07-01T08:15:30+00:00",
  "workspace_rule": "08",
  "project_code": "PA-01",
  "project_name": "Tòa A",
  "legal_session_id": "legal",
  "site_session_id": "site",
  "reports": [
    "Report.xlsx"
  ],
  "sessions": [
    {
      "role": "LEGAL",
      "path": "legal",
      "session_id": "legal",
      "session_name": "Pháp lý",
      "framework_id": "CONSTRUCTION_LEGAL"
    },
    {
      "role": "SITE",
      "path": "site",
      "session_id": "site",
      "session_name": "Hiện trường",
      "framework_id": "CONSTRUCTION_SITE"
    }
  ]
})");
    auto legal = json::parse(entry(entries, "legal/manifest.json"));
    ASSERT_TRUE(legal.ok());
    EXPECT_EQ(legal->find("evidence_files")->as_array()[0].find("zip_path")->as_string(),
              "legal/Evidence/Requirement_L__1/gi_y_ph_p.pdf");
    EXPECT_EQ(json::to_compact(*legal->find("snapshot_files")),
              R"(["legal/snapshots/context_snapshot.json","legal/snapshots/catalog_snapshot.json",)"
              R"("legal/snapshots/resources_snapshot.json","legal/findings.json","legal/actions.json"])");
    auto site = json::parse(entry(entries, "site/manifest.json"));
    ASSERT_TRUE(site.ok());
    EXPECT_EQ(site->find("workspace_rule")->as_string(), "08");
    EXPECT_TRUE(site->find("evidence_files")->as_array().empty());
}

TEST_F(ProjectPackage, ChecksBothSessionsBeforeEitherFrameworkAndWritesNothingOnRefusal) {
    struct Case {
        std::string legal, site, refusal;
    };
    for (const auto& c : std::vector<Case>{{"nope", "site", "Không tìm thấy phiên HS pháp lý."},
                                           {"site", "nope", "Không tìm thấy phiên hiện trường."},
                                           {"site", "legal", "Phiên legal phải là CONSTRUCTION_LEGAL."},
                                           {"legal", "legal", "Phiên site phải là CONSTRUCTION_SITE."},
                                           {"law", "site", "Phiên legal phải là CONSTRUCTION_LEGAL."}}) {
        EXPECT_EQ(refused("cmd_export_construction_project_package", input(project_input(c.legal, c.site))), c.refusal)
            << c.legal << "/" << c.site;
    }
    EXPECT_FALSE(std::filesystem::exists(dest));
}

TEST(ProjectContext, CodeAndNameComeFromTheProjectMembersThatAreStrings) {
    struct Case {
        std::optional<std::string> context;
        std::optional<std::string> code, name;
    };
    for (const auto& c : std::vector<Case>{
             {R"({"project":{"project_code":"","name":"A"}})", "", "A"},
             {R"({"project":{"project_code":7,"name":"A"}})", "A", "A"},
             {R"({"project":{"name":"A"}})", "A", "A"},
             {R"({"project":"A"})", std::nullopt, std::nullopt},
             {"not json", std::nullopt, std::nullopt},
             {"  ", std::nullopt, std::nullopt},
             {std::nullopt, std::nullopt, std::nullopt}}) {
        EXPECT_EQ(package::project_code_from_context(c.context), c.code) << c.context.value_or("none");
        EXPECT_EQ(package::project_name_from_context(c.context), c.name) << c.context.value_or("none");
    }
}

TEST_F(ProjectPackage, ALegalContextThatIsThereDecidesEvenWhenBlank) {
    exec("UPDATE sessions SET context_snapshot_json = NULL WHERE id = 'legal';"
         "UPDATE sessions SET context_snapshot_json = '{\"project\":{\"name\":\"Site\"}}' WHERE id = 'site'");
    ok("cmd_export_construction_project_package", input(project_input("legal", "site")));
    EXPECT_NE(entry(entries_of(dest), "manifest.json").find("\"project_name\": \"Site\""), std::string::npos);
    exec("UPDATE sessions SET context_snapshot_json = '' WHERE id = 'legal'");
    ok("cmd_export_construction_project_package", input(project_input("legal", "site")));
    EXPECT_NE(entry(entries_of(dest), "manifest.json").find("\"project_name\": null"), std::string::npos);
}

}  // namespace
}  // namespace kestrova::testing
