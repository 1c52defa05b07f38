// The central directory's names read whole, from archives of the usual layouts: ZIP and
// ZIP64 end records, a comment after them, and a name holding a NUL byte.
#include "base/zip_stored_names.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include "base/safe_unzip.h"
#include "base/zip_patch.h"
#include "test_support.h"

using namespace kestrova;
using namespace kestrova::testing;

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The `zip` program run in `dir` with `args`; whether it succeeded.
bool zip_program(const fs::path& dir, std::vector<std::string> args) {
    args.insert(args.begin(), {"zip", "-q"});
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    pid_t child = 0;
    const int started = posix_spawnp(&child, "zip", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return started == 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Result<std::vector<std::string>> names_of(const fs::path& archive) {
    Fd file(::open(archive.c_str(), O_RDONLY | O_CLOEXEC));
    return zip_stored_names(file);
}

TEST(ZipStoredNames, AreReadWholeFromEachLayout) {
    const std::vector<std::string> expected{"a.txt", "d/b.txt"};
    const struct {
        const char* name;
        std::vector<std::string> flags;
    } cases[] = {
        {"ZIP end records", {}},
        {"ZIP64 end records", {"-fz"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        write_file(dir.path() / "a.txt", "alpha");
        write_file(dir.path() / "d" / "b.txt", "beta");
        auto args = c.flags;
        args.insert(args.end(), {"made.zip", "a.txt", "d/b.txt"});
        ASSERT_TRUE(zip_program(dir.path(), args));
        auto names = names_of(dir.path() / "made.zip");
        ASSERT_TRUE(names.ok()) << names.error_text();
        EXPECT_EQ(*names, expected);

        // A comment after the end record, with the bytes of one in it.
        std::string bytes = read_file(dir.path() / "made.zip");
        const std::string comment = "PK\x05\x06 in a comment";
        bytes[bytes.size() - 2] = static_cast<char>(comment.size());
        write_file(dir.path() / "commented.zip", bytes + comment);
        auto commented = names_of(dir.path() / "commented.zip");
        ASSERT_TRUE(commented.ok()) << commented.error_text();
        EXPECT_EQ(*commented, expected);
    }
}

TEST(ZipStoredNames, ANameHoldingANulIsRefusedByTheArchiveReaderNamingIt) {
    TempDir dir;
    write_file(dir.path() / "a_b.txt", "alpha");
    ASSERT_TRUE(zip_program(dir.path(), {"made.zip", "a_b.txt"}));
    std::string bytes = read_file(dir.path() / "made.zip");
    set_name(bytes, 0, std::string("a\0b.txt", 7));
    write_file(dir.path() / "made.zip", bytes);
    auto names = names_of(dir.path() / "made.zip");
    ASSERT_TRUE(names.ok()) << names.error_text();
    EXPECT_EQ(*names, std::vector<std::string>{std::string("a\0b.txt", 7)});
    auto opened = SafeUnzip::open(dir.path() / "made.zip", UnzipLimits{4, 1 << 20, 1 << 20});
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error_text(), "Một mục của tệp ZIP có tên chứa byte NUL: a\\x00b.txt");
}

TEST(ZipStoredNames, WhatIsNoArchiveFails) {
    TempDir dir;
    for (const std::string& bytes : {std::string(), std::string("PK\x05\x06", 4), std::string(100, 'x')}) {
        write_file(dir.path() / "no.zip", bytes);
        EXPECT_FALSE(names_of(dir.path() / "no.zip").ok());
    }
}

}  // namespace
