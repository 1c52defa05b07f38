/*
 * Tests for opening a template file, revealing its folder and downloading it. Reference templates
 * resolve their file_path under the official templates folder, and company templates under a
 * folder per library and template id. The fixture records each launch in started instead of
 * running a program. The tests check the exact argv handed to the opener, the refusal texts and
 * where downloads are written.
 */
#include <gtest/gtest.h>

#include "templates/template_fixture.h"

using namespace kestrova;
using kestrova::testing::field;
using kestrova::testing::read_file;
using kestrova::testing::write_file;

namespace {

using Argv = std::vector<std::string>;

class TemplateOpen : public kestrova::testing::TemplateFixture {
protected:
    // Root against which reference templates' file_path values are resolved.
    std::filesystem::path official_dir() const { return env.data_dir() / "templates" / "official"; }
    commands::Reply run(const std::string& command, const std::string& id) {
        return call(command, args({{"templateId", id}}));
    }
    // A company template saved from a source file of that name.
    json::Value saved(const std::string& name) {
        // Each call makes and activates a new company library, so each save lands in its own
        // library.
        std::string library = add_library("COMPANY", "VN_LAW");
        set("active_library_id", library);
        add_requirement(library, "K");
        auto source = env.root.path() / "src" / std::to_string(counter_) / name;
        write_file(source, "nội dung");
        // The input array holds the stable key, the source path and two nulls. The reply is the
        // saved record, whose id and library_id locate the stored copy.
        return ok("cmd_save_company_template",
                  args({{"input", json::Value(json::Array{json::Value("K"), json::Value(source.string()), json::Value(),
                                                          json::Value()})}}));
    }
};

TEST_F(TemplateOpen, StartsTheOpenerWithTheFileOrItsFolder) {
    write_file(official_dir() / "ATVSLD" / "BM.AT.001.txt", "x");
    std::string t = add_template("BM.AT.001", "REFERENCE", std::nullopt, std::nullopt, "ATVSLD/BM.AT.001.txt");
    // Both commands reply null on success; the launch itself shows only in started.
    EXPECT_EQ(run("cmd_open_template", t).body, "null");
    EXPECT_EQ(run("cmd_open_template_folder", t).body, "null");
    std::string file = official_dir().string() + "/ATVSLD/BM.AT.001.txt";
    // The file command passes the absolute file path and the folder command passes its parent,
    // each as one argument after xdg-open.
    EXPECT_EQ(started, (std::vector<Argv>{{"xdg-open", file}, {"xdg-open", official_dir().string() + "/ATVSLD"}}));
}

// Whatever the file is called, it reaches the opener as one literal argument.
TEST_F(TemplateOpen, HostileFileNamesStayOneArgument) {
    const std::vector<std::string> names{"a b.docx",         "it's \"quoted\".docx", "-rf.docx",
                                         "x; rm -rf ~.docx", "$(touch pwned).docx",  "`id` & | > <.docx",
                                         "--help",           "tab\there.docx"};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        // Cleared for each name, so each comparison sees only this iteration's two launches.
        started.clear();
        auto t = saved(name);
        // A saved company file keeps its original name inside
        // templates/company/<library_id>/<template id>.
        auto folder = env.data_dir() / "templates" / "company" / field(t, "library_id") / field(t, "id");
        EXPECT_EQ(run("cmd_open_template", field(t, "id")).body, "null");
        EXPECT_EQ(run("cmd_open_template_folder", field(t, "id")).body, "null");
        EXPECT_EQ(started, (std::vector<Argv>{{"xdg-open", (folder / name).string()}, {"xdg-open", folder.string()}}));
    }
    // Had any name reached a shell, the command substitution would have created this file.
    EXPECT_FALSE(std::filesystem::exists(env.root.path() / "pwned"));
}

TEST_F(TemplateOpen, MissingTemplatesAndFilesAreRefused) {
    std::string t = add_template("BM.AT.002", "REFERENCE", std::nullopt, std::nullopt, "ATVSLD/BM.AT.002.txt");
    std::string missing_file = "File không tồn tại: " + official_dir().string() + "/ATVSLD/BM.AT.002.txt";
    for (const char* command : {"cmd_open_template", "cmd_open_template_folder"}) {
        // An unknown id gives the not-found text. A known record whose file is absent gives the
        // missing-file text with the resolved absolute path.
        EXPECT_EQ(run(command, "no-such-id").body, "Không tìm thấy biểu mẫu.") << command;
        EXPECT_EQ(run(command, t).body, missing_file) << command;
    }
    EXPECT_EQ(call("cmd_download_template", args({{"templateId", "no-such-id"}, {"destPath", "/tmp"}})).body,
              "Không tìm thấy biểu mẫu.");
    EXPECT_EQ(call("cmd_download_template", args({{"templateId", t}, {"destPath", "/tmp"}})).body, missing_file);
    // No refusal starts the opener.
    EXPECT_TRUE(started.empty());
}

// Stored paths that lead out of the templates folder are refused, even when the file exists.
TEST_F(TemplateOpen, PathsOutsideTheTemplatesFolderAreRefused) {
    write_file(env.root.path() / "outside.txt", "secret");
    write_file(env.data_dir() / "data-neighbour.txt", "secret");
    std::filesystem::create_directories(official_dir());
    // The link sits inside the official folder but points out, so the check must follow where the
    // path resolves, not only its text.
    std::filesystem::create_symlink(env.root.path() / "outside.txt", official_dir() / "link.txt");
    // A climbs with .., B is absolute and C escapes through a company library_id used as a path
    // segment. D stops in the data folder beside templates, E is the symlink and F is .. alone.
    const std::vector<std::string> ids{
        add_template("A", "REFERENCE", std::nullopt, std::nullopt, "../../../outside.txt"),
        add_template("B", "REFERENCE", std::nullopt, std::nullopt, (env.root.path() / "outside.txt").string()),
        add_template("C", "COMPANY", "../../..", std::nullopt, "outside.txt"),
        add_template("D", "REFERENCE", std::nullopt, std::nullopt, "../../data-neighbour.txt"),
        add_template("E", "REFERENCE", std::nullopt, std::nullopt, "link.txt"),
        add_template("F", "REFERENCE", std::nullopt, std::nullopt, ".."),
    };
    auto out = env.root.path() / "copied.txt";
    for (const auto& id : ids) {
        SCOPED_TRACE(id);
        for (const char* command : {"cmd_open_template", "cmd_open_template_folder"})
            EXPECT_EQ(run(command, id).body, "Đường dẫn biểu mẫu nằm ngoài thư mục templates.");
        EXPECT_EQ(call("cmd_download_template", args({{"templateId", id}, {"destPath", out.string()}})).body,
                  "Đường dẫn biểu mẫu nằm ngoài thư mục templates.");
    }
    EXPECT_TRUE(started.empty());
    // Refused downloads write nothing at the destination.
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(TemplateOpen, AFailedStartPassesTheSystemsText) {
    write_file(official_dir() / "f.txt", "x");
    env.services.start_process = [](const Argv& argv) {
        return Status(error(argv[0] + ": No such file or directory"));
    };
    std::string t = add_template("X", "REFERENCE", std::nullopt, std::nullopt, "f.txt");
    // The launcher's error text becomes the reply body unchanged.
    EXPECT_EQ(run("cmd_open_template", t).body, "xdg-open: No such file or directory");
}

TEST_F(TemplateOpen, DownloadWritesIntoAFolderOrToAPath) {
    write_file(official_dir() / "ATVSLD" / "BM.AT.001.txt", "mẫu");
    std::string t = add_template("BM.AT.001", "REFERENCE", std::nullopt, std::nullopt, "ATVSLD/BM.AT.001.txt");
    auto folder = env.root.path() / "Tải về";
    std::filesystem::create_directories(folder);
    // An older file already sits at the folder target, so the first case also shows it is
    // overwritten.
    write_file(folder / "BM.AT.001.txt", "cũ");
    struct Case {
        std::filesystem::path dest;
        std::filesystem::path written;
    };
    // A folder destination receives the template under its own file name. A file destination is
    // written as given, with missing parent folders created. The reply is the written path in both
    // cases.
    const std::vector<Case> cases{
        {folder, folder / "BM.AT.001.txt"},
        {env.root.path() / "new" / "deeper" / "kế hoạch.txt", env.root.path() / "new" / "deeper" / "kế hoạch.txt"},
    };
    for (const auto& c : cases) {
        auto reply = ok("cmd_download_template", args({{"templateId", t}, {"destPath", c.dest.string()}}));
        EXPECT_EQ(reply.as_string(), c.written.string());
        EXPECT_EQ(read_file(c.written), "mẫu");
    }
}

}  // namespace
