#include <gtest/gtest.h>

#include "kill_child.h"
#include "templates/template_fixture.h"

using namespace kestrova;
using kestrova::testing::read_file;
using kestrova::testing::write_file;

namespace {

const std::string kRefused = "Không thể ghi vào thư mục dữ liệu của chương trình: ";

class TemplateDownload : public kestrova::testing::TemplateFixture {
protected:
    std::filesystem::path official_dir() const { return env.data_dir() / "templates" / "official"; }
    commands::Reply download(const std::string& id, const std::filesystem::path& dest) {
        return call("cmd_download_template", args({{"templateId", id}, {"destPath", dest.string()}}));
    }
};

// The template over the live database used to leave every later command with "file is not a database".
TEST_F(TemplateDownload, TheProgramsOwnFilesAreNeverADestination) {
    write_file(official_dir() / "BM.txt", "mẫu");
    std::string t = add_template("BM", "REFERENCE", std::nullopt, std::nullopt, "BM.txt");
    std::filesystem::create_symlink(env.data_dir(), env.root.path() / "link");
    struct Case {
        std::filesystem::path dest;
        // The file that would have been written, which the refusal names.
        std::filesystem::path shown;
    };
    const std::vector<Case> refused{
        {env.data_dir() / "data.db", env.data_dir() / "data.db"},
        {env.data_dir() / "data.db-wal", env.data_dir() / "data.db-wal"},
        {env.data_dir() / "templates" / ".." / "data.db", env.data_dir() / "templates" / ".." / "data.db"},
        {env.root.path() / "link" / "data.db", env.root.path() / "link" / "data.db"},
        {env.data_dir() / "templates", env.data_dir() / "templates" / "BM.txt"},
        {env.data_dir() / "catalog" / "report-catalog.json", env.data_dir() / "catalog" / "report-catalog.json"},
        {env.data_dir() / "evidence", env.data_dir() / "evidence"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.dest.string());
        auto reply = download(t, c.dest);
        EXPECT_FALSE(reply.ok);
        EXPECT_EQ(reply.body, kRefused + c.shown.string());
    }
    EXPECT_EQ(read_file(official_dir() / "BM.txt"), "mẫu");
    EXPECT_FALSE(std::filesystem::exists(env.data_dir() / "catalog"));
    EXPECT_TRUE(call("cmd_list_templates_for_stable_key", args({{"stableKey", "K"}})).ok);

    auto backups = env.data_dir() / "backups";
    std::filesystem::create_directories(backups);
    EXPECT_EQ(download(t, backups).body, "\"" + (backups / "BM.txt").string() + "\"");
    EXPECT_EQ(read_file(backups / "BM.txt"), "mẫu");
}

// Killed while copying, the download leaves the old file or the whole new one, never a part.
TEST_F(TemplateDownload, AKilledCopyLeavesTheOldFileOrTheWholeNewOne) {
    const std::string big(48 << 20, 'n');
    write_file(official_dir() / "big.bin", big);
    std::string t = add_template("BIG", "REFERENCE", std::nullopt, std::nullopt, "big.bin");
    auto dest = env.root.path() / "out" / "big.bin";
    conn.reset();
    auto work = [&] { (void)download(t, dest); };
    auto whole = kestrova::testing::child_duration(work);
    for (int percent : {50, 60, 70, 80, 85, 90, 95, 99}) {
        SCOPED_TRACE(percent);
        write_file(dest, "old");
        kestrova::testing::killed_after(whole * percent / 100, work);
        auto left = read_file(dest);
        EXPECT_TRUE(left == "old" || left == big) << "size " << left.size();
    }
}

}  // namespace
