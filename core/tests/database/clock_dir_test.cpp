#include <gtest/gtest.h>

#include "database/app_data_dir.h"
#include "database/clock.h"
#include "test_support.h"

using namespace kestrova;
using kestrova::testing::fixed_instant;

namespace {

TEST(TimeStamps, FractionTakesThreeSixOrNineDigits) {
    struct Case {
        long long nanos;
        const char* stamp;
    } cases[] = {
        {0, "2026-07-01T08:15:30+00:00"},
        {500'000'000, "2026-07-01T08:15:30.500+00:00"},
        {123'000, "2026-07-01T08:15:30.000123+00:00"},
        {100, "2026-07-01T08:15:30.000000100+00:00"},
        {123'456'700, "2026-07-01T08:15:30.123456700+00:00"},
        {1'000'000, "2026-07-01T08:15:30.001+00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(database::now_rfc3339(fixed_instant(c.nanos)), c.stamp) << c.nanos;
    EXPECT_EQ(database::file_stamp(fixed_instant(999'999'999)), "20260701-081530");
}

TEST(TimeStamps, SortAsTextInTimeOrder) {
    auto whole = database::now_rfc3339(fixed_instant(0));
    auto fraction = database::now_rfc3339(fixed_instant(1'000'000));
    auto next = database::now_rfc3339(fixed_instant(1'000'000'000));
    EXPECT_LT(whole, fraction);
    EXPECT_LT(fraction, next);
}

TEST(AppDataDir, FollowsTheDataHomeThenHomeThenAccount) {
    using database::app_data_dir_from;
    struct Case {
        std::optional<std::string> xdg, home, account;
        const char* expected;
    } cases[] = {
        {"/x/data", "/home/u", "/home/acct", "/x/data/Kestrova"},
        {"", "/home/u", "/home/acct", "/home/u/.local/share/Kestrova"},
        {std::nullopt, std::nullopt, "/home/acct", "/home/acct/.local/share/Kestrova"},
        {std::nullopt, std::nullopt, std::nullopt, "./Kestrova"},
        {"/home/Nguyễn Văn A/dữ liệu", std::nullopt, std::nullopt, "/home/Nguyễn Văn A/dữ liệu/Kestrova"},
    };
    for (const auto& c : cases) EXPECT_EQ(app_data_dir_from(c.xdg, c.home, c.account).string(), c.expected);
}

}  // namespace
