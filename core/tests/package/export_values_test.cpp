// Records as generic JSON values, the construction items derived from answers and
// the evidence selection: the edges the documents rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "json/writer.h"
#include "package/construction_items.h"
#include "package/evidence_selection.h"
#include "package/export_values.h"
#include "test_support.h"

namespace kestrova::package {
namespace {

TEST(ExportValues, AbsentFieldsAreNullAndEmptyTextsStayStrings) {
    assessment::Session s{.id = "s", .name = "", .period_label = "p", .created_at = "c", .updated_at = "u", .status = "IN_PROGRESS"};
    s.context_snapshot_json = "{\"a\":1}";
    s.assessment_sequence = 0;
    EXPECT_EQ(json::to_compact(session_json_value(s)),
              R"({"assessment_kind":null,"assessment_sequence":0,"campaign_id":null,"carry_forward_json":null,)"
              R"("catalog_snapshot_json":null,"closed_at":null,"context_snapshot_json":"{\"a\":1}","created_at":"c",)"
              R"("follow_up_filter_json":null,"framework_id":null,"id":"s","library_id":null,"lifecycle_status":null,)"
              R"("name":"","period_label":"p","program_id":null,"resources_snapshot_json":null,"source_session_id":null,)"
              R"("status":"IN_PROGRESS","updated_at":"u"})");
}

TEST(ExportValues, ANonFinitePercentageIsNullWhileTheCountsStay) {
    assessment::SessionStats stats{.total = 3, .pass_count = 1, .compliance_pct = 100.0};
    EXPECT_EQ(json::to_compact(session_stats_json_value(stats)),
              R"({"compliance_pct":100.0,"fail_count":0,"na_count":0,"no_count":0,"pass_count":1,"total":3,)"
              R"("unanswered":0,"yes_count":0})");
    for (double d : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        stats.compliance_pct = d;
        EXPECT_TRUE(session_stats_json_value(stats).find("compliance_pct")->is_null());
        EXPECT_EQ(session_stats_json_value(stats).find("total")->as_int(), 3);
    }
}

struct DueCase {
    std::optional<std::string> due;
    std::optional<std::string> assignee;
    bool overdue;
    std::string status;
    bool action;
};

TEST(ConstructionItems, OverdueOnlyForAFilledDueDateBeforeToday) {
    // Today is 2026-07-01 in UTC.
    // A due date of blanks is filled, so overdue, but no plan, so no action.
    for (const auto& c : std::vector<DueCase>{{"2026-06-30", std::nullopt, true, "OVERDUE", true},
                                              {"2026-07-01", std::nullopt, false, "PLANNED", true},
                                              {"2026-07-01T08:00", std::nullopt, false, "PLANNED", true},
                                              {"2026-06-30T23:00", std::nullopt, true, "OVERDUE", true},
                                              {"", "An", false, "PLANNED", true},
                                              {"", std::nullopt, false, "OPEN", false},
                                              {" ", std::nullopt, true, "OVERDUE", false},
                                              {std::nullopt, " \u3000", false, "OPEN", false}}) {
        assessment::ResponseRow answer{.id = "r", .stable_key = "K", .response = "FAIL"};
        answer.action_due_date = c.due;
        answer.action_assignee = c.assignee;
        auto items = construction_finding_items({answer}, testing::fixed_instant());
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].find("overdue")->as_bool(), c.overdue) << c.due.value_or("none");
        EXPECT_EQ(items[0].find("action_status")->as_string(), c.status) << c.due.value_or("none");
        EXPECT_EQ(construction_action_items({answer}, testing::fixed_instant()).size(), c.action ? 1u : 0u);
    }
}

TEST(EvidenceSelection, FailOnlyTakesExactlyNoFailAndPartial) {
    for (const auto& [response, taken] : std::vector<std::pair<std::optional<std::string>, bool>>{
             {"FAIL", true}, {"PARTIAL", true}, {"NO", true}, {"N_A", false}, {"PASS", false}, {std::nullopt, false},
             {"fail", false}, {"Fail", false}, {" FAIL", false}}) {
        evidence::SessionEvidenceRow row;
        row.id = "e";
        row.response = response;
        EXPECT_EQ(evidence_mode_matches(EvidenceMode::FailOnly, {}, row), taken) << response.value_or("none");
    }
}

TEST(EvidenceSelection, SelectedMatchesWholeIdsAndKeepsRowOrder) {
    std::vector<evidence::SessionEvidenceRow> rows(3);
    rows[0].id = "a";
    rows[1].id = "b";
    rows[2].id = "c";
    auto kept = filter_export_evidence(rows, EvidenceMode::Selected, selected_id_set(std::vector<std::string>{"c", "A", "a", "a"}));
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].get().id, "a");
    EXPECT_EQ(kept[1].get().id, "c");
    EXPECT_TRUE(filter_export_evidence(rows, EvidenceMode::Selected, selected_id_set(std::nullopt)).empty());
    EXPECT_TRUE(filter_export_evidence(rows, EvidenceMode::None, {}).empty());
    EXPECT_EQ(filter_export_evidence(rows, EvidenceMode::All, {}).size(), 3u);
}

}  // namespace
}  // namespace kestrova::package
