#include "backup/restore_backup.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "backup/backup_work.h"
#include "backup/interrupted_restore.h"
#include "backup/linked_folders.h"
#include "backup/restore_database_paths.h"
#include "backup/restore_entries.h"
#include "backup/restore_room.h"
#include "backup/rebuilt_database.h"
#include "base/no_follow.h"
#include "base/one_mount.h"
#include "database/pending_file_moves.h"
#include "database/swap_journal.h"
#include "evidence/evidence_paths.h"
#include "evidence/session_snapshot_file.h"
#include "feedback/feedback_store.h"

namespace kestrova::backup {
namespace {

namespace fs = std::filesystem;

// Removes the staging folders when it goes out of scope, unless a swap cut short still
// needs them: then the next open of the database settles it.
class StagingFolders {
public:
    explicit StagingFolders(fs::path data) : data_(std::move(data)) {}
    StagingFolders(const StagingFolders&) = delete;
    StagingFolders& operator=(const StagingFolders&) = delete;
    ~StagingFolders() {
        if (database::swap_interrupted(data_)) return;
        std::error_code ignored;
        for (const auto& path : paths_) fs::remove_all(path, ignored);
    }
    // Made by the caller, which has just made `path`.
    void add(fs::path path) { paths_.push_back(std::move(path)); }

private:
    fs::path data_;
    std::vector<fs::path> paths_;
};

Status create_folders(const std::vector<fs::path>& folders) {
    std::error_code ec;
    for (const fs::path& folder : folders) {
        fs::create_directories(folder, ec);
        if (ec) return error(ec.message());
    }
    return {};
}

// What the next open would do first: file changes that a crash cut short, recorded in the
// database about to be replaced, are finished or undone, so that none of their temporary
// files outlives its record. A database that cannot be read has none to settle.
void settle_file_changes(const fs::path& data) {
    const fs::path file = data / "data.db";
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return;
    auto db = db::Db::open(file);
    if (db) (void)database::finish_file_moves(*db, data);
}

Status unpack(const SafeUnzip& zip, const TakenEntry& taken, const std::vector<std::string>& parts, const Fd& staged) {
    KV_ASSIGN(Fd folder, open_folders(staged, std::vector<std::string>(parts.begin(), parts.end() - 1), true));
    KV_ASSIGN(Fd file, create_new_file(folder, parts.back()));
    KV_TRY(zip.stream(*taken.entry, [&](std::string_view piece) { return write_all(file, piece); }));
    if (::fsync(file.get()) != 0) return system_error_text(errno);
    return file.close();
}

Result<Fd> make_private_folder(const fs::path& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0) return system_error_text(errno);
    return open_root_folder(folder);
}

// A linked folder's staging folder with its "new" and "old", beside the folder the link
// points to and on its file system; what a restore cut short left there goes first. Where
// that cannot be, the restore is refused naming the folder.
Result<Fd> make_linked_staging(const LinkedFolder& linked, StagingFolders& staging) {
    std::error_code ignored;
    fs::remove_all(linked.staging, ignored);
    auto refusal = [&](int code) { return linked_folder_refusal(linked.target, system_error_text(code).text); };
    if (::access(linked.target.c_str(), W_OK | X_OK) != 0) return refusal(errno);
    if (::mkdir(linked.staging.c_str(), 0700) != 0) return refusal(errno);
    staging.add(linked.staging);
    // A rename cannot cross mounts: a folder that is a disk of its own, or a folder bound
    // onto another, has no room beside it.
    auto one_mount = on_one_mount(linked.target, linked.staging);
    if (!one_mount) return linked_folder_refusal(linked.target, one_mount.error_text());
    if (!*one_mount) return refusal(EXDEV);
    KV_ASSIGN(Fd staged, make_private_folder(linked.staging / "new"));
    KV_TRY(make_private_folder(linked.staging / "old"));
    return staged;
}

// Every other file first, data.db last: its arrival is the restore's commit.
database::Swap swap_of(const std::vector<std::string>& staging, const std::vector<LinkedFolder>& linked,
                       const std::vector<TakenEntry>& taken, const std::vector<Landing>& landings) {
    database::Swap swap{staging, {}};
    for (const auto& folder : linked) swap.places.push_back({folder.name, folder.staging.filename().string(), {}});
    swap.places.push_back({});
    for (std::size_t i = 0; i < taken.size(); ++i)
        if (!is_database_entry(taken[i])) swap.places[landings[i].linked].steps.push_back({landings[i].parts, true});
    std::erase_if(swap.places, [](const database::SwapPlace& p) { return !p.link.empty() && p.steps.empty(); });
    auto& steps = swap.places.back().steps;
    // Frames of the old database's log must never be read into the new one.
    steps.push_back({{"data.db-wal"}, false});
    steps.push_back({{"data.db-shm"}, false});
    steps.push_back({{"data.db"}, true});
    return swap;
}

// The database library's "database or disk is full" names no disk: a rebuild that finds its
// disk full is answered as the room check answers a data folder without room.
Status named_when_full(Status status, const fs::path& data) {
    if (status) return status;
    const std::string& text = status.error_text();
    if (text == sqlite3_errstr(SQLITE_FULL) || text == system_error_text(ENOSPC).text) return data_folder_full(data);
    return status;
}

Error restored_unflushed(const Error& failure) {
    return error("Đã khôi phục dữ liệu từ bản sao lưu, nhưng chưa ghi hẳn xuống đĩa được: " + failure.text +
                 ". Lần mở dữ liệu tiếp theo sẽ ghi lại cho trọn; hãy khắc phục lỗi ấy rồi mở lại chương trình.");
}

StoredFileFolders stored_file_folders(const Services& services) {
    return {evidence::evidence_root(services), evidence::snapshots_dir(services), feedback::feedback_folder(services)};
}

}  // namespace

Status restore_backup(const Services& services, const fs::path& source, const UnzipLimits& limits) {
    KV_ASSIGN(auto zip, SafeUnzip::open(source, limits));
    const auto taken = taken_entries(zip);
    bool has_database = false;
    for (const auto& t : taken) has_database = has_database || is_database_entry(t);
    if (!has_database) return error(kNoDatabaseInBackup);

    const fs::path data = services.app_data_dir();
    const std::string staging_name = "restore-" + services.new_id();
    const fs::path staging_path = backup_work_folder(data) / staging_name;
    const fs::path received_database = staging_path / "received" / "data.db";
    const fs::path rebuilt_database = staging_path / "new" / "data.db";
    KV_TRY(check_names_are_text(taken));
    KV_TRY(check_path_lengths(data, taken));
    KV_TRY(check_database_paths(data, {received_database, rebuilt_database}));
    KV_TRY(check_paths_unique(taken));
    KV_TRY(check_folder_entries(zip, taken));
    KV_TRY(create_folders({data}));
    // Held to the end: no backup reads the data folder half restored, and no start-up
    // cleanup removes the staging folders while they are in use.
    KV_ASSIGN(auto work, BackupWork::lock(data));
    KV_TRY(finish_interrupted_restore(data));
    KV_ASSIGN(const auto linked, linked_folders(data));
    const auto landings = landings_of(taken, linked);
    KV_TRY(check_entries_fit(data, linked, taken, landings));
    KV_ASSIGN(const auto empty_schema, empty_schema_bytes());
    KV_TRY(check_room(data, linked, taken, landings, empty_schema));
    if (::mkdir(staging_path.c_str(), 0700) != 0) return system_error_text(errno);
    StagingFolders staging(data);
    staging.add(staging_path);
    // A linked folder gets its staging folder only when entries land in it.
    std::vector<Fd> staged_places;
    for (std::size_t i = 0; i < linked.size(); ++i) {
        const bool receives = std::any_of(landings.begin(), landings.end(), [&](const Landing& l) { return l.linked == i; });
        if (!receives) {
            staged_places.emplace_back(-1);
            continue;
        }
        KV_ASSIGN(Fd place, make_linked_staging(linked[i], staging));
        staged_places.push_back(std::move(place));
    }
    KV_ASSIGN(Fd staged, make_private_folder(staging_path / "new"));
    KV_TRY(make_private_folder(staging_path / "old"));
    // The backup's own database file never reaches the data folder: only what it holds.
    KV_ASSIGN(Fd received, make_private_folder(staging_path / "received"));
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const Fd& into = is_database_entry(taken[i])             ? received
                         : landings[i].linked < linked.size() ? staged_places[landings[i].linked]
                                                              : staged;
        KV_TRY(unpack(zip, taken[i], landings[i].parts, into));
    }
    KV_TRY(named_when_full(rebuild_database(received_database, rebuilt_database, stored_file_folders(services)), data));
    KV_TRY(create_folders({data / "evidence", data / "catalog", data / "templates"}));
    settle_file_changes(data);
    const auto swap = swap_of({work.folder().filename().string(), staging_name}, linked, taken, landings);
    KV_ASSIGN(const auto committed, database::run_swap(data, swap));
    if (committed.unflushed) return restored_unflushed(*committed.unflushed);
    return {};
}

}  // namespace kestrova::backup
