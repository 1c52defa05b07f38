// An attach killed at any moment: after the next open the answer has either its old
// items or the new one as well, with its whole file, and no file lies without its row.
#include <gtest/gtest.h>

#include <chrono>

#include "evidence/evidence_copy.h"
#include "evidence/evidence_fixture.h"
#include "kill_table.h"

namespace kestrova::testing {
namespace {

const std::string& large_source() {
    static const std::string bytes = large_bytes(48 << 20);
    return bytes;
}

class AttachKilled : public EvidenceFixture, public ::testing::WithParamInterface<int> {
protected:
    void attach_in_child() {
        // A fresh connection and command table of the child's own.
        (void)commands::invoke_handler(
            table, env.services, "cmd_attach_evidence",
            commands::Payload(*json::parse(R"({"responseId":"r-open","sourcePath":")" + big.string() + "\"}")));
    }
    void attach(const std::filesystem::path& file) {
        ok("cmd_attach_evidence", json::Value(json::Object{{"responseId", json::Value("r-open")},
                                                           {"sourcePath", json::Value(file.string())}}));
    }
    void reopen() {
        auto opened = commands::open_store(env.services);
        ASSERT_TRUE(opened.ok()) << opened.error_text();
        conn.emplace(std::move(*opened));
    }
    std::filesystem::path big;
};

TEST_P(AttachKilled, LeavesTheOldItemsOrTheNewOneWholeAndNoFileWithoutItsRow) {
    env.services.new_id = [] { return new_uuid_v4(); };  // a counter would repeat the child's ids
    source("kept.pdf", "kept");
    attach(sources.path() / "kept.pdf");
    big = source("big.pdf", large_source());
    conn.reset();  // no connection is carried across the fork

    static const std::chrono::microseconds whole = [&] {
        TempDir copy;
        std::filesystem::copy(env.data_dir(), copy.path() / "Kestrova", std::filesystem::copy_options::recursive);
        const auto original = env.services.app_data_dir;
        env.services.app_data_dir = [dir = copy.path() / "Kestrova"] { return dir; };
        const auto took = child_duration([&] { attach_in_child(); });
        env.services.app_data_dir = original;
        return took;
    }();
    killed_after(whole * GetParam() / 100, [&] { attach_in_child(); });
    reopen();

    EXPECT_EQ(data_folder_faults(*conn, env.data_dir()), std::vector<std::string>{});
    const std::string items = one("SELECT COUNT(*) FROM evidence WHERE response_id = 'r-open'");
    EXPECT_TRUE(items == "1" || items == "2") << items;
    if (items == "2") {
        const std::string path = one("SELECT file_path FROM evidence WHERE file_name = 'big.pdf'");
        EXPECT_EQ(read_file(path).size(), large_source().size());
        EXPECT_EQ(one("SELECT file_hash FROM evidence WHERE file_name = 'big.pdf'"), evidence::sha256_hex(large_source()));
        EXPECT_EQ(one("SELECT COUNT(*) FROM evidence_audit_log WHERE action = 'UPLOAD'"), "2");
    } else {
        EXPECT_EQ(one("SELECT COUNT(*) FROM evidence_audit_log"), "1");
    }
    // The answer takes the file afterwards as usual.
    attach(big);
    EXPECT_EQ(data_folder_faults(*conn, env.data_dir()), std::vector<std::string>{});
}

// Delays as percentages of an attach left to finish.
INSTANTIATE_TEST_SUITE_P(AtFractionsOfItsDuration, AttachKilled,
                         ::testing::Values(2, 10, 20, 30, 40, 50, 60, 70, 80, 85, 90, 95, 98, 100, 105),
                         [](const auto& info) { return "at_" + std::to_string(info.param) + "_percent"; });

}  // namespace
}  // namespace kestrova::testing
