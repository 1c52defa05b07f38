// A backup to another disk while the data folder's disk is full. SQLite's system calls
// that write or grow a file fail with ENOSPC for every file below the data folder, as a
// full disk makes them fail, and so does making a folder there (mkdir is replaced for the
// whole test program while a full disk is set); the program's own file writes in a backup
// are the archive's, which goes elsewhere.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include "backup/backup_work.h"
#include "backup_fixture.h"
#include "change_trace.h"

using namespace kestrova;
using namespace kestrova::testing;

namespace {

// The folder whose disk is full, as the kernel names it, and the calls that the
// replacements below hand every other file to; they are plain functions, so this lives here.
struct FullDisk {
    std::string path;
    bool folders_too = false;
    ssize_t (*write)(int, const void*, size_t) = nullptr;
    ssize_t (*pwrite)(int, const void*, size_t, off_t) = nullptr;
    ssize_t (*pwrite64)(int, const void*, size_t, off64_t) = nullptr;
    int (*ftruncate)(int, off_t) = nullptr;
    int (*fallocate)(int, off_t, off_t) = nullptr;
} full_disk;

bool below_full_disk(std::string_view path) {
    const std::string& folder = full_disk.path;
    return !folder.empty() && path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

bool on_full_disk(int fd) {
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target);
    if (n <= 0) return false;
    return below_full_disk(std::string_view(target, static_cast<std::size_t>(n)));
}

ssize_t full_write(int fd, const void* data, size_t size) {
    if (on_full_disk(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return full_disk.write(fd, data, size);
}
ssize_t full_pwrite(int fd, const void* data, size_t size, off_t at) {
    if (on_full_disk(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return full_disk.pwrite(fd, data, size, at);
}
ssize_t full_pwrite64(int fd, const void* data, size_t size, off64_t at) {
    if (on_full_disk(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return full_disk.pwrite64(fd, data, size, at);
}
int full_ftruncate(int fd, off_t length) {
    if (on_full_disk(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return full_disk.ftruncate(fd, length);
}
int full_fallocate(int fd, off_t at, off_t length) {
    if (on_full_disk(fd)) return ENOSPC;  // posix_fallocate answers the error number
    return full_disk.fallocate(fd, at, length);
}

}  // namespace

// Every mkdir of this program, its libraries' included: none below a full data folder,
// where a name that exists still answers EEXIST, as the system does. A traced one is reported.
extern "C" int mkdir(const char* path, mode_t mode) {
    using Mkdir = int (*)(const char*, mode_t);
    static const auto real = reinterpret_cast<Mkdir>(::dlsym(RTLD_NEXT, "mkdir"));
    if (kestrova::testing::tracing())
        kestrova::testing::trace_change({kestrova::testing::folder_holding(AT_FDCWD, path)}, path);
    struct stat existing {};
    if (full_disk.folders_too && below_full_disk(path) && ::lstat(path, &existing) != 0) {
        errno = ENOSPC;
        return -1;
    }
    return real(path, mode);
}

namespace {

// While it lives, the data folder's disk is full for SQLite and, unless told otherwise,
// for a new folder; the calls it replaced are put back when it goes.
class FullDataDisk {
public:
    enum class Folders { Full, Made };
    explicit FullDataDisk(const fs::path& data, Folders folders = Folders::Full) : vfs_(sqlite3_vfs_find(nullptr)) {
        full_disk.path = fs::canonical(data).string();
        full_disk.folders_too = folders == Folders::Full;
        replace("write", full_disk.write, full_write);
        replace("pwrite", full_disk.pwrite, full_pwrite);
        replace("pwrite64", full_disk.pwrite64, full_pwrite64);
        replace("ftruncate", full_disk.ftruncate, full_ftruncate);
        replace("fallocate", full_disk.fallocate, full_fallocate);
    }
    ~FullDataDisk() {
        for (const auto& [name, original] : replaced_) vfs_->xSetSystemCall(vfs_, name, original);
        full_disk.path.clear();
    }
    FullDataDisk(const FullDataDisk&) = delete;
    FullDataDisk& operator=(const FullDataDisk&) = delete;

private:
    template <typename Call>
    void replace(const char* name, Call& original, Call replacement) {
        const sqlite3_syscall_ptr current = vfs_->xGetSystemCall(vfs_, name);
        if (current == nullptr) return;  // a call this build does not use
        original = reinterpret_cast<Call>(current);
        ASSERT_EQ(vfs_->xSetSystemCall(vfs_, name, reinterpret_cast<sqlite3_syscall_ptr>(replacement)), SQLITE_OK);
        replaced_.emplace_back(name, current);
    }

    sqlite3_vfs* vfs_;
    std::vector<std::pair<const char*, sqlite3_syscall_ptr>> replaced_;
};

TEST(BackupOnAFullDataDisk, GoesToAnotherDiskWritingNothingInTheDataFolderAndRestoresWhole) {
    DataFolder folder;
    // The program's start makes the data folder with the backups' working folder, so no
    // backup needs room there, also when the disk filled before the first one.
    ASSERT_FALSE(fs::exists(folder.data()));
    backup::prepare_backup_work(folder.data());
    folder.seed();
    const auto files_before = tree(folder.data());
    const auto rows_before = database_rows(folder.data() / "data.db");
    const auto sessions_before = folder.call("cmd_list_sessions", {}).body;
    const fs::path other_disk = folder.root() / "usb";
    fs::create_directories(other_disk);
    const auto archive = other_disk / "ZEL_Backup_2026-07-01.zip";
    {
        FullDataDisk disk_full(folder.data());
        auto created = folder.call("cmd_create_backup", {{"destPath", json::Value(archive.string())}});
        ASSERT_TRUE(created.ok) << created.body;
        EXPECT_EQ(tree(folder.data()), files_before);
        EXPECT_EQ(tree(other_disk).size(), 1u);
        EXPECT_NE(::mkdir((folder.data() / "new").c_str(), 0700), 0);
        EXPECT_EQ(errno, ENOSPC);

        // A save needs room on the full disk: it fails, and loses nothing.
        auto id = json::parse(sessions_before)->as_array().at(0).find("id")->as_string();
        auto saved = folder.call("cmd_save_response", {{"sessionId", json::Value(id)},
                                                       {"stableKey", json::Value("VN::C::1")},
                                                       {"response", json::Value("FAIL")}});
        EXPECT_FALSE(saved.ok);
        EXPECT_FALSE(saved.body.empty());
    }
    EXPECT_EQ(database_rows(folder.data() / "data.db"), rows_before);

    DataFolder restored;
    auto reply = restored.call("cmd_restore_backup", {{"sourcePath", json::Value(archive.string())}});
    ASSERT_TRUE(reply.ok) << reply.body;
    EXPECT_EQ(restored.files(), folder.files());
    EXPECT_EQ(restored.call("cmd_list_sessions", {}).body, sessions_before);
    auto session = json::parse(sessions_before)->as_array().at(0).find("id")->as_string();
    EXPECT_EQ(restored.call("cmd_list_responses", {{"sessionId", json::Value(session)}}).body,
              folder.call("cmd_list_responses", {{"sessionId", json::Value(session)}}).body);
}

// The staged database is brought up to date where the restore stages it, in the data
// folder: on a full disk that fails naming the data folder, not as a foreign database nor
// with the database library's "database or disk is full", and the data folder stays as it
// was. The staging folders are still made, so that the database's own failure is reached.
TEST(RestoreOnAFullDataDisk, FailsNamingTheDataFolderAndChangesNothing) {
    DataFolder folder;
    folder.seed();
    ASSERT_TRUE(backup::BackupWork::lock(folder.data()).ok());
    const auto archive = folder.root() / "older.zip";
    write_file(archive, archive_bytes(folder.root(), {{"data.db", database_made_by(folder.root(), read_file(fs::path(
                                                                      KESTROVA_FIXTURES) / "older_release.sql"))}}));
    const auto files_before = tree(folder.data());
    {
        FullDataDisk disk_full(folder.data(), FullDataDisk::Folders::Made);
        auto reply = folder.call("cmd_restore_backup", {{"sourcePath", json::Value(archive.string())}});
        EXPECT_FALSE(reply.ok);
        EXPECT_EQ(reply.body, folder.data().string() + ": No space left on device");
    }
    EXPECT_EQ(tree(folder.data()), files_before);
}

}  // namespace

// The evidence kept on another disk through a link, and that disk full: the staging folder
// beside the linked folder cannot be made, and the restore is refused naming the folder,
// with the data folder and the other disk as they were.
namespace {

TEST(RestoreIntoALinkedFolderOnAFullDisk, IsRefusedNamingTheFolderAndChangesNothing) {
    DataFolder folder;
    const fs::path other_disk = folder.root() / "usb";
    const fs::path evidence = other_disk / "evidence";
    fs::create_directories(evidence);
    backup::prepare_backup_work(folder.data());
    fs::create_directory_symlink(evidence, folder.data() / "evidence");
    folder.seed();
    const auto archive = folder.root() / "backup.zip";
    folder.ok("cmd_create_backup", {{"destPath", json::Value(archive.string())}});
    const auto files_before = tree(folder.data());
    const auto evidence_before = tree(evidence);
    const auto rows_before = database_rows(folder.data() / "data.db");
    {
        FullDataDisk disk_full(other_disk);
        auto reply = folder.call("cmd_restore_backup", {{"sourcePath", json::Value(archive.string())}});
        EXPECT_FALSE(reply.ok);
        EXPECT_EQ(reply.body, "Không khôi phục được vào thư mục liên kết " + fs::canonical(evidence).string() +
                                  ": No space left on device");
    }
    EXPECT_EQ(tree(folder.data()), files_before);
    EXPECT_EQ(tree(evidence), evidence_before);
    EXPECT_EQ(std::distance(fs::directory_iterator(other_disk), fs::directory_iterator()), 1);
    EXPECT_EQ(database_rows(folder.data() / "data.db"), rows_before);
}

}  // namespace
