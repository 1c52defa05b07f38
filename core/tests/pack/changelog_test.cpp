#include "pack/changelog.h"

#include <gtest/gtest.h>

#include "library/library_fixture.h"
#include "pack/version_order.h"

using namespace kestrova;
using kestrova::testing::field;
using kestrova::testing::rows;

namespace {

struct VersionCase {
    std::string a;
    std::string b;
    int order;
};

TEST(ChangelogVersionOrder, ComparesNumericSegmentsAsNumbers) {
    const std::vector<VersionCase> cases{
        {"2026.10", "2026.9", 1},
        {"1.10", "1.2", 1},
        {"2026.9", "2026.9", 0},
        {"1.02", "1.2", 0},
        {"2026", "2026.1", -1},
        {"2026.1", "2026.1.0", -1},
        {"", "1", -1},
        {"", "", 0},
        {"2026.9-beta", "2026.10", 1},
        {"a.b", "a.c", -1},
        {"99999999999999999999999", "100000000000000000000000", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pack::compare_versions(c.a, c.b), c.order) << c.a << " vs " << c.b;
        EXPECT_EQ(pack::compare_versions(c.b, c.a), -c.order) << c.b << " vs " << c.a;
    }
}

class Changelog : public kestrova::testing::LibraryFixture {
protected:
    // One import: its items share one time stamp, a second later than the import before.
    void add(const std::string& version, std::vector<std::string> summaries) {
        Services at_time = env.services;
        auto t = kestrova::testing::fixed_instant(static_cast<long long>(++imports_) * 1'000'000'000LL);
        at_time.now = [t] { return t; };
        std::vector<pack::PackChangelogItem> items;
        for (auto& s : summaries)
            items.push_back({std::nullopt, std::nullopt, std::nullopt, std::move(s), std::nullopt});
        auto written = pack::insert_changelog_items(db(), at_time, version, items);
        ASSERT_TRUE(written.ok()) << written.error_text();
    }
    // "version:summary" of every listed item.
    std::vector<std::string> listed(const std::string& command,
                                    const json::Value& payload = json::Value(json::Object{})) {
        std::vector<std::string> out;
        json::Value reply = ok(command, payload);
        for (const auto& item : reply.as_array())
            out.push_back(field(item, "pack_version") + ":" + field(item, "summary_vi"));
        return out;
    }
    void mark_seen(const std::string& version) {
        EXPECT_TRUE(ok("cmd_mark_changelog_seen", args({{"packVersion", version}})).is_null());
    }
    int imports_ = 0;
};

TEST_F(Changelog, PendingItemsFollowTheVersionOrder) {
    add("2026.9", {"a"});
    add("2026.10", {"b"});
    add("1.2", {"c"});
    add("1.10", {"d"});
    add("", {"never"});
    add("2026.9", {"e"});
    EXPECT_EQ(listed("cmd_list_pending_changelog"),
              (std::vector<std::string>{"1.2:c", "1.10:d", "2026.9:a", "2026.9:e", "2026.10:b"}));

    mark_seen("2026.9");
    EXPECT_EQ(listed("cmd_list_pending_changelog"), std::vector<std::string>{"2026.10:b"});
    mark_seen("2026.10");
    EXPECT_EQ(listed("cmd_list_pending_changelog"), std::vector<std::string>{});
    // The mark may move back, to any text.
    mark_seen("1.9");
    EXPECT_EQ(listed("cmd_list_pending_changelog"),
              (std::vector<std::string>{"1.10:d", "2026.9:a", "2026.9:e", "2026.10:b"}));
    mark_seen("");
    EXPECT_EQ(listed("cmd_list_pending_changelog").size(), 5u);
    EXPECT_EQ(setting("last_seen_changelog_version"), "");
}

TEST_F(Changelog, ItemsOfOneVersionComeOldestImportFirst) {
    add("2026.07", {"first-1", "first-2"});
    add("2026.08", {"other"});
    add("2026.07", {"second"});
    EXPECT_EQ(listed("cmd_list_changelog_for_version", args({{"packVersion", "2026.07"}})),
              (std::vector<std::string>{"2026.07:first-1", "2026.07:first-2", "2026.07:second"}));
    EXPECT_EQ(listed("cmd_list_changelog_for_version", args({{"packVersion", "2026.7"}})), std::vector<std::string>{});
}

TEST_F(Changelog, ItemsAreRepliedAsTheirRecord) {
    Services at_time = env.services;
    at_time.now = [] { return kestrova::testing::fixed_instant(); };
    at_time.new_id = [] { return std::string("00000000-0000-4000-8000-000000000001"); };
    ASSERT_TRUE(pack::insert_changelog_items(db(), at_time, "2026.07",
                                             {{std::nullopt, "K::1", "39/2016/NĐ-CP", "Tóm tắt \"x\"", "Chi tiết"}})
                    .ok());
    auto reply = call("cmd_list_pending_changelog");
    EXPECT_EQ(reply.body,
              R"([{"id":"00000000-0000-4000-8000-000000000001","pack_version":"2026.07","item_type":"CATALOG",)"
              R"("stable_key":"K::1","doc_code":"39/2016/NĐ-CP","summary_vi":"Tóm tắt \"x\"","detail_vi":"Chi tiết",)"
              R"("created_at":"2026-07-01T08:15:30+00:00"}])");
}

TEST_F(Changelog, VersionArgumentIsRequired) {
    auto reply = call("cmd_mark_changelog_seen");
    EXPECT_EQ(reply.body,
              "invalid args `packVersion` for command `cmd_mark_changelog_seen`: command cmd_mark_changelog_seen "
              "missing required key packVersion");
}

}  // namespace
