// A wizard run that carries evidence forward, killed at any moment: after the next open
// the data folder holds the source session alone, or the whole new session with every
// copied file, and no file without its row.
#include <gtest/gtest.h>

#include "assessment/wizard_fixture.h"
#include "kill_table.h"

namespace kestrova::testing {
namespace {

class CarryForwardKilled : public WizardFixture {};

TEST_F(CarryForwardKilled, LeavesTheSourceAloneOrTheWholeNewSession) {
    add_program_campaign("prog", "camp");
    add_numbered_session("src", "ZEL_AUDIT", "camp", 1, "2026-05-01");
    add_answer("src", {"A1", "FAIL"});
    add_answer("src", {"Z2", "PASS"});
    for (int i = 0; i < 6; ++i) {
        const auto file = env.root.path() / ("scan-" + std::to_string(i) + ".pdf");
        write_file(file, large_bytes(8 << 20, i));
        ok("cmd_attach_evidence", R"({"responseId":"src/)" + std::string(i % 2 ? "A1" : "Z2") + R"(","sourcePath":")" +
                                      file.string() + "\"}");
    }
    conn.reset();  // no connection is carried across a fork
    const std::string input =
        R"({"input":{"mode":"continue","framework_id":"ZEL_AUDIT","session_name":"S","period_label":"Q3",)"
        R"("existing_campaign_id":"camp","source_session_id":"src","carry_forward":{"pass":true,"comment":true,)"
        R"("evidence":true,"action_plan":true,"finding":true,"responsible":true,"attachments":true}}})";
    KillTable(env, from_the_same_counters(std::tie(ids, hours), [&] { (void)call("cmd_run_assessment_wizard", input); }),
              {"sessions", "responses", "evidence", "evidence_audit_log"}, {"evidence"})
        .check({3, 10, 20, 30, 40, 50, 60, 70, 80, 90, 97, 100, 104}, 6);
}

}  // namespace
}  // namespace kestrova::testing
