// Waited runs: the exit status, a program that cannot start, and a child that
// outlives its limit killed and reaped.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>

#include "base/process.h"

namespace kestrova {
namespace {

TEST(RunWaited, AnswersTheExitStatusOrWhyThereIsNone) {
    auto done = run_waited({"sh", "-c", "exit 3"}, std::chrono::seconds(10));
    ASSERT_TRUE(done.ok()) << done.error_text();
    EXPECT_EQ(*done, 3);

    auto missing = run_waited({"kestrova-no-such-program"}, std::chrono::seconds(10));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error_text(), "kestrova-no-such-program: No such file or directory");

    const auto start = std::chrono::steady_clock::now();
    auto slow = run_waited({"sleep", "30"}, std::chrono::milliseconds(200));
    ASSERT_FALSE(slow.ok());
    EXPECT_EQ(slow.error_text(), "sleep did not finish in time");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    // Nothing is left to reap: the killed child was waited for.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}

}  // namespace
}  // namespace kestrova
