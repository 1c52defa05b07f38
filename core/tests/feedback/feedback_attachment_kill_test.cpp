// A feedback attachment, or an item created with its log, killed at any moment: after the
// next open the feedback folder holds the old attachments, or the new one as well with its
// whole file, and no file without its row.
#include <gtest/gtest.h>

#include "feedback/feedback_fixture.h"
#include "kill_table.h"

namespace kestrova::testing {
namespace {

struct KillCase {
    const char* name;
    const char* command;
    const char* payload;  // @SOURCE@ stands for a large file; the log is as large
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class FeedbackKilled : public FeedbackFixture, public ::testing::WithParamInterface<KillCase> {};

TEST_P(FeedbackKilled, LeavesTheOldAttachmentsOrTheNewOneWhole) {
    const auto source = env.root.path() / "big.png";
    write_file(source, large_bytes(48 << 20));
    write_file(env.data_dir() / "app.log", large_bytes(48 << 20));
    create("có sẵn");
    write_file(env.root.path() / "kept.txt", "kept");
    ok("cmd_attach_feedback_file",
       R"({"feedbackId":"id-1","sourcePath":)" + quoted((env.root.path() / "kept.txt").string()) + R"(,"fileType":"doc"})");
    conn.reset();  // no connection is carried across a fork
    std::string payload = GetParam().payload;
    if (auto at = payload.find("@SOURCE@"); at != std::string::npos) payload.replace(at, 8, quoted(source.string()));
    KillTable(env, from_the_same_counters(std::tie(ids), [&] { (void)call(GetParam().command, payload); }),
              {"feedback_items", "feedback_attachments"}, {"feedback"})
        .check();
}

INSTANTIATE_TEST_SUITE_P(
    Commands, FeedbackKilled,
    ::testing::Values(KillCase{"attach", "cmd_attach_feedback_file",
                               R"({"feedbackId":"id-1","sourcePath":@SOURCE@,"fileType":"image"})"},
                      KillCase{"create_with_the_log", "cmd_create_feedback",
                               R"({"input":{"category":"BUG","title":"Lỗi","include_log":true}})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrova::testing
