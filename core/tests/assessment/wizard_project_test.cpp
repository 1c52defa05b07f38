// The project campaign wizard through its command: the program, the campaign
// and the LEGAL and SITE sessions with their names, snapshots and lineage.
// Ids "id-1", "id-2", ...
#include <gtest/gtest.h>

#include "assessment/wizard_fixture.h"

namespace kestrova::testing {
namespace {

// Adds a one-line summary of a wizard session, so each expected session fits in one string.
class ProjectWizard : public WizardFixture {
protected:
    // "name|period|framework|kind|sequence|source|lifecycle|follow-up|carry-forward" of one
    // session, then whether it joined the reply's program and campaign.
    static std::string session_line(const json::Value& reply, const char* role) {
        // Members missing from the reply show as <absent>, null ones as null, and strings bare, as
        // at returns them.
        std::string out;
        for (const char* key : {"name", "period_label", "framework_id", "assessment_kind", "assessment_sequence",
                                "source_session_id", "lifecycle_status", "follow_up_filter_json", "carry_forward_json"})
            out += (out.empty() ? "" : "|") + at(reply, {role, key});
        // joined holds when the session's program_id and campaign_id match the ids of the reply's
        // program and campaign objects.
        const bool joined = at(reply, {role, "program_id"}) == at(reply, {"program", "id"}) &&
                            at(reply, {role, "campaign_id"}) == at(reply, {"campaign", "id"});
        return out + (joined ? "|joined" : "|apart");
    }
};

// Without program_name the program takes the campaign name, or the fixed name Chương trình đánh
// giá when neither is given, and the campaign name falls back to the period label. Session names
// are the project name plus a fixed suffix unless legal_session_name or site_session_name is
// given, so an empty project name leaves ' — Hiện trường'. Both sessions start as baseline,
// sequence 1, IN_PROGRESS, with no source session.
TEST_F(ProjectWizard, MakesProgramCampaignAndBothSessions) {
    struct Case {
        const char* name;
        std::string input;
        std::string program;   // name|code|framework_scope|status
        std::string campaign;  // name|period_label|framework_id|status|objective|construction_stage
        std::string legal;
        std::string site;
    } cases[] = {
        {"period and project only", R"({"period_label":"Q3","project_name":"Nhà xưởng B"})",
         "Chương trình đánh giá|null|CONSTRUCTION_LEGAL+SITE|ACTIVE", "Q3|Q3|null|OPEN|null|null",
         "Nhà xưởng B — HS pháp lý|Q3|CONSTRUCTION_LEGAL|baseline|1|null|IN_PROGRESS|null|null|joined",
         "Nhà xưởng B — Hiện trường|Q3|CONSTRUCTION_SITE|baseline|1|null|IN_PROGRESS|null|null|joined"},
        {"campaign name only", R"({"period_label":"Q3","project_name":"P","campaign_name":"Đợt 1","program_name":null})",
         "Đợt 1|null|CONSTRUCTION_LEGAL+SITE|ACTIVE", "Đợt 1|Q3|null|OPEN|null|null",
         "P — HS pháp lý|Q3|CONSTRUCTION_LEGAL|baseline|1|null|IN_PROGRESS|null|null|joined",
         "P — Hiện trường|Q3|CONSTRUCTION_SITE|baseline|1|null|IN_PROGRESS|null|null|joined"},
        {"empty project name, legal name given",
         R"({"period_label":"","project_name":"","program_name":"Dự án","program_code":"DA","campaign_name":"Đợt",)"
         R"("legal_session_name":"Pháp lý"})",
         "Dự án|DA|CONSTRUCTION_LEGAL+SITE|ACTIVE", "Đợt||null|OPEN|null|null",
         "Pháp lý||CONSTRUCTION_LEGAL|baseline|1|null|IN_PROGRESS|null|null|joined",
         " — Hiện trường||CONSTRUCTION_SITE|baseline|1|null|IN_PROGRESS|null|null|joined"},
        {"array form, site name given",
         R"(["Q4",null,null,null,"P",null,"Hiện trường A",null,null,null,null,null,null,null])",
         "Chương trình đánh giá|null|CONSTRUCTION_LEGAL+SITE|ACTIVE", "Q4|Q4|null|OPEN|null|null",
         "P — HS pháp lý|Q4|CONSTRUCTION_LEGAL|baseline|1|null|IN_PROGRESS|null|null|joined",
         "Hiện trường A|Q4|CONSTRUCTION_SITE|baseline|1|null|IN_PROGRESS|null|null|joined"},
    };
    // The array-form case passes fields by position: the period first, the project name fifth and
    // the site session name seventh. It expects the same defaults as the object form.
    for (const auto& c : cases) {
        auto reply = run("cmd_run_project_campaign_wizard", c.input);
        EXPECT_EQ(at(reply, {"program", "name"}) + "|" + at(reply, {"program", "code"}) + "|" +
                      at(reply, {"program", "framework_scope"}) + "|" + at(reply, {"program", "status"}),
                  c.program)
            << c.name;
        EXPECT_EQ(at(reply, {"campaign", "name"}) + "|" + at(reply, {"campaign", "period_label"}) + "|" +
                      at(reply, {"campaign", "framework_id"}) + "|" + at(reply, {"campaign", "status"}) + "|" +
                      at(reply, {"campaign", "objective"}) + "|" + at(reply, {"campaign", "construction_stage"}),
                  c.campaign)
            << c.name;
        EXPECT_EQ(at(reply, {"campaign", "program_id"}), at(reply, {"program", "id"})) << c.name;
        EXPECT_EQ(session_line(reply, "legal_session"), c.legal) << c.name;
        EXPECT_EQ(session_line(reply, "site_session"), c.site) << c.name;
        // Re-reading each session with cmd_get_session and comparing it whole to the wizard's
        // reply shows the reply matches what was stored.
        for (const char* role : {"legal_session", "site_session"}) {
            auto stored = json::parse(ok("cmd_get_session", R"({"id":")" + at(reply, {role, "id"}) + R"("})"));
            ASSERT_TRUE(stored.ok());
            EXPECT_EQ(*reply.find(role), *stored) << c.name << " " << role;
        }
    }
}

// Each session gets its own context, catalog and resources snapshots, and a null site catalog
// stays null. seed_demo_findings true adds three answers to each of the two sessions.
TEST_F(ProjectWizard, SnapshotsGoToTheirSessionAndTheSeedFlagToBoth) {
    auto reply = run("cmd_run_project_campaign_wizard",
                     R"({"period_label":"Q3","project_name":"P","legal_context_snapshot_json":"lc",)"
                     R"("legal_catalog_snapshot_json":"lk","legal_resources_snapshot_json":"lr",)"
                     R"("site_context_snapshot_json":"sc","site_catalog_snapshot_json":null,)"
                     R"("site_resources_snapshot_json":"sr","seed_demo_findings":true})");
    std::string snapshots;
    for (const char* role : {"legal_session", "site_session"})
        for (const char* key : {"context_snapshot_json", "catalog_snapshot_json", "resources_snapshot_json"})
            snapshots += at(reply, {role, key}) + ";";
    EXPECT_EQ(snapshots, "lc;lk;lr;sc;null;sr;");
    EXPECT_EQ(answers_of(at(reply, {"legal_session", "id"})).size(), 3u);
    EXPECT_EQ(answers_of(at(reply, {"site_session", "id"})).size(), 3u);
    // The demo answers' construction findings belong to the campaign.
    EXPECT_EQ(one(*conn, "SELECT COUNT(*) FROM construction_findings WHERE campaign_id IS NOT "
                         "(SELECT id FROM campaigns)"),
              "0");

    // false and null both seed nothing. Only the sessions named in each run's own reply are
    // checked.
    for (const char* flag : {"false", "null"}) {
        auto plain = run("cmd_run_project_campaign_wizard",
                         R"({"period_label":"Q3","project_name":"P","seed_demo_findings":)" + std::string(flag) + "}");
        EXPECT_TRUE(answers_of(at(plain, {"legal_session", "id"})).empty()) << flag;
        EXPECT_TRUE(answers_of(at(plain, {"site_session", "id"})).empty()) << flag;
    }
}

// A failure at the last session leaves nothing: the run is one transaction.
TEST_F(ProjectWizard, FailureWritesNothing) {
    // The trigger refuses only CONSTRUCTION_SITE sessions, and its RAISE message becomes the
    // command's error text unchanged.
    exec("CREATE TRIGGER refuse_site BEFORE INSERT ON sessions WHEN NEW.framework_id = 'CONSTRUCTION_SITE'"
         " BEGIN SELECT RAISE(ABORT, 'không tạo được'); END");
    const std::string before = counts();
    EXPECT_EQ(refusal("cmd_run_project_campaign_wizard", R"({"period_label":"Q3","project_name":"P"})"),
              "không tạo được");
    // Equal counts across programs, campaigns, sessions, responses and evidence show that the rows
    // written before the refusal were rolled back.
    EXPECT_EQ(counts(), before);
    // Without project_name the run is refused when its arguments are parsed, before anything is
    // written.
    EXPECT_EQ(refusal("cmd_run_project_campaign_wizard", R"({"period_label":"Q3"})"),
              "invalid args `input` for command `cmd_run_project_campaign_wizard`: missing field `project_name`");
}

}  // namespace
}  // namespace kestrova::testing
