#include <gtest/gtest.h>

#include "assessment/response_row.h"

namespace kestrova::assessment {
namespace {

TEST(ConstructionSyncResponseRow, JsonKeepsFieldOrderAndWritesAbsentFieldsAsNull) {
    ResponseRow row{"r1", "s1", "VN-ZEL-AUDIT::2026-07-01::ATVSLD::001", "FAIL", std::nullopt,
                    "2026-07-01T08:15:30+00:00", "Anh Minh", std::nullopt, "HIGH", std::nullopt};
    EXPECT_EQ(json::compact(row),
              R"({"id":"r1","session_id":"s1","stable_key":"VN-ZEL-AUDIT::2026-07-01::ATVSLD::001","response":"FAIL",)"
              R"("notes":null,"updated_at":"2026-07-01T08:15:30+00:00","action_assignee":"Anh Minh",)"
              R"("action_due_date":null,"action_priority":"HIGH","action_notes":null})");
}

}  // namespace
}  // namespace kestrova::assessment
