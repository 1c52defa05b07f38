// A replace or a delete of an item killed at any moment: after the next open the item has
// its old file and row, or the new file under the new row (none at all for a delete), and
// no other file is left in its folder.
#include <gtest/gtest.h>

#include "evidence/evidence_fixture.h"
#include "kill_table.h"

namespace kestrova::testing {
namespace {

struct KillCase {
    const char* name;
    const char* command;
    const char* source;  // the replacing file; none for a delete
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class EvidenceChangeKilled : public EvidenceFixture, public ::testing::WithParamInterface<KillCase> {};

TEST_P(EvidenceChangeKilled, LeavesTheOldFileAndRowOrTheNewOnes) {
    ok("cmd_attach_evidence", attach_args("r-open", source("kept.pdf", "kept")));
    json::Object args{{"evidenceId", json::Value("id-1")}};
    if (GetParam().source) args["sourcePath"] = json::Value(source(GetParam().source, large_bytes(48 << 20)).string());
    const json::Value payload(std::move(args));
    conn.reset();  // no connection is carried across a fork
    const auto run = [&] {
        (void)commands::invoke_handler(table, env.services, GetParam().command, commands::Payload(payload));
    };
    KillTable(env, from_the_same_counters(std::tie(ids, ticks), run), {"evidence", "evidence_audit_log"}, {"evidence"})
        .check();
}

// Another extension takes another name, so that the old file must go too.
INSTANTIATE_TEST_SUITE_P(Commands, EvidenceChangeKilled,
                         ::testing::Values(KillCase{"replace_by_another_name", "cmd_replace_evidence", "big.png"},
                                           KillCase{"replace_by_the_same_name", "cmd_replace_evidence", "big.pdf"},
                                           KillCase{"delete", "cmd_delete_evidence", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrova::testing
