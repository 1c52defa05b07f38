// What a file written where the user chose is synced with: fsync is replaced for the whole
// test program, noting each synced folder while a watch is set and failing it when told,
// failing every folder's while a test asks (kill_at_step.h), and reporting each flush to a
// trace of changes while one is taken.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include "change_trace.h"
#include "kill_at_step.h"
#include "database/user_destination.h"
#include "test_support.h"

using namespace kestrova;
using kestrova::testing::read_file;
using kestrova::testing::write_file;

namespace {

namespace fs = std::filesystem;

// A synced folder and what the watched file held at that moment.
struct FolderSync {
    std::string folder;
    std::string file_bytes;
};

// Plain data, as the replacement below is a plain function.
struct SyncWatch {
    bool on = false;
    bool fail_folders = false;
    fs::path file;
    std::vector<FolderSync> folders;
} watch;

std::string path_of(int fd) {
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target);
    return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

extern "C" int fsync(int fd) {
    using Fsync = int (*)(int);
    static const auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    struct stat info {};
    const bool folder = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
    if (watch.on && folder) {
        watch.folders.push_back({path_of(fd), read_file(watch.file)});
        if (watch.fail_folders) {
            errno = EIO;
            return -1;
        }
    }
    if (folder && kestrova::testing::folder_flushes_fail()) {
        errno = EIO;
        return -1;
    }
    const int result = real(fd);
    if (result == 0 && kestrova::testing::tracing()) kestrova::testing::trace_flush(fd);
    return result;
}

namespace {

class UserDestinationSync : public ::testing::Test {
protected:
    kestrova::testing::TestServices env;
    fs::path folder = env.root.path() / "out";
    fs::path target = folder / "report.txt";

    void SetUp() override {
        write_file(target, "old");
        watch = SyncWatch{.on = true, .file = target};
    }
    void TearDown() override { watch = SyncWatch{}; }

    Status replace(const std::string& bytes) {
        return database::replace_through_temporary(env.services, target, [&](const fs::path& temporary) {
            write_file(temporary, bytes);
            return Status();
        });
    }
};

TEST_F(UserDestinationSync, TheFolderIsSyncedOnceTheNewNameIsInPlace) {
    ASSERT_TRUE(replace("new").ok());
    watch.on = false;
    ASSERT_EQ(watch.folders.size(), 1u);
    EXPECT_EQ(watch.folders[0].folder, fs::canonical(folder).string());
    EXPECT_EQ(watch.folders[0].file_bytes, "new");
}

// The file is in place when its folder's sync fails: the error says what the system said,
// and nothing is undone.
TEST_F(UserDestinationSync, AFailedFolderSyncIsTheErrorWithTheNewFileInPlace) {
    watch.fail_folders = true;
    Status replaced = replace("new");
    watch.on = false;
    ASSERT_FALSE(replaced.ok());
    EXPECT_EQ(replaced.error_text(), "Input/output error");
    EXPECT_EQ(read_file(target), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

}  // namespace
