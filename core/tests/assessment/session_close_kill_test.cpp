// Closing a session with its snapshot, killed at any moment: after the next open the
// session is as it was, or closed with its new snapshot row and whole file, and no
// snapshot file lacks its row.
#include <gtest/gtest.h>

#include "assessment/finding_fixture.h"
#include "kill_table.h"

namespace kestrova::testing {
namespace {

struct KillCase {
    const char* name;
    int closes_before;  // the session's earlier closes, each with its snapshot
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class CloseSessionKilled : public FindingFixture, public ::testing::WithParamInterface<KillCase> {};

TEST_P(CloseSessionKilled, LeavesTheSessionAsItWasOrClosedWithItsWholeSnapshot) {
    add_session("s-1", "VN_LAW");
    // Notes large enough that a kill lands inside the snapshot's writing.
    auto answer = db::Stmt::prepare(*conn, "INSERT INTO responses (id, session_id, stable_key, response, notes,"
                                           " updated_at) VALUES ('r-1', 's-1', 'VN::A', 'FAIL', ?1, ?2)");
    ASSERT_TRUE(answer.ok());
    answer->bind(1, std::string(32 << 20, 'n')).bind(2, stamp());
    ASSERT_TRUE(answer->run().ok());
    const std::string close = R"({"id":"s-1","catalogTotal":4})";
    for (int i = 0; i < GetParam().closes_before; ++i) ok("cmd_close_session", close);
    conn.reset();  // no connection is carried across a fork
    KillTable(env, from_the_same_counters(std::tie(ids), [&] { (void)call("cmd_close_session", close); }),
              {"sessions", "session_snapshots"}, {"snapshots"})
        .check();
}

INSTANTIATE_TEST_SUITE_P(Closes, CloseSessionKilled,
                         ::testing::Values(KillCase{"first", 0}, KillCase{"again_within_the_same_second", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrova::testing
