#include "database/file_change.h"

#include <algorithm>
#include <cassert>

namespace kestrova::database {

namespace fs = std::filesystem;

namespace {

// A path relative to the data folder that stays inside it and names a file or folder.
Status check_inside(const fs::path& relative) {
    if (!below_data_folder(relative) || relative.filename().empty())
        return error("Không thể ghi ra ngoài thư mục dữ liệu: " + relative.string());
    return {};
}

}  // namespace

Result<FileChange> FileChange::begin(const db::Db& db, const Services& services, std::string token,
                                     std::vector<fs::path> below) {
    // The record must be on disk before any file it names is written.
    assert(sqlite3_get_autocommit(db.handle()) != 0);
    std::error_code ec;
    fs::path data_dir = fs::absolute(services.app_data_dir(), ec);
    if (ec) return error(ec.message());
    for (auto& folder : below) {
        if (folder.is_absolute()) folder = folder.lexically_relative(data_dir);
        KV_TRY(check_inside(folder));
    }
    KV_ASSIGN(auto lock, PendingFilesLock::share(data_dir));
    PendingFiles files{.ready = false,
                       .moves = {},
                       .token = std::move(token),
                       .below = std::move(below),
                       .replace = {},
                       .remove = {}};
    KV_TRY(record_pending_files(db, files));
    return FileChange(db, std::move(data_dir), std::move(lock), std::move(files));
}

FileChange::FileChange(FileChange&& other) noexcept
    : db_(other.db_),
      data_dir_(std::move(other.data_dir_)),
      lock_(std::move(other.lock_)),
      files_(std::move(other.files_)),
      committed_(other.committed_) {
    other.db_ = nullptr;
}

FileChange::~FileChange() {
    if (db_ == nullptr || committed_) return;
    undo_pending_files(data_dir_, files_);
    (void)drop_pending_files(*db_, files_.token);  // a record left behind only repeats this at the next open
}

Result<fs::path> FileChange::stage(const fs::path& target) {
    const fs::path relative = target.lexically_relative(data_dir_);
    KV_TRY(check_inside(relative));
    const std::string name = temporary_name(relative.filename().string(), files_.token);
    files_.moves.push_back(FileMove{relative.parent_path() / name, relative});
    return target.parent_path() / name;
}

void FileChange::discard(const fs::path& temporary) {
    const fs::path relative = temporary.lexically_relative(data_dir_);
    std::error_code ignored;
    fs::remove(temporary, ignored);
    std::erase_if(files_.moves, [&](const FileMove& m) { return m.temporary == relative; });
}

void FileChange::discard_since(size_t staged_before) {
    while (files_.moves.size() > staged_before) {
        std::error_code ignored;
        fs::remove(data_dir_ / files_.moves.back().temporary, ignored);
        files_.moves.pop_back();
    }
}

Status FileChange::replace_contents_of(std::vector<fs::path> folders) {
    for (const auto& folder : folders) KV_TRY(check_inside(folder));
    files_.replace = std::move(folders);
    return {};
}

Status FileChange::remove_when_done(const fs::path& file) {
    fs::path relative = file.lexically_relative(data_dir_);
    if (!check_inside(relative)) {
        // A resolved path (the links of its folders followed) lies inside the data folder resolved.
        std::error_code folder_ec, data_ec;
        const fs::path folder = fs::weakly_canonical(file.parent_path(), folder_ec);
        const fs::path data = fs::weakly_canonical(data_dir_, data_ec);
        if (!folder_ec && !data_ec) relative = (folder / file.filename()).lexically_relative(data);
    }
    KV_TRY(check_inside(relative));
    files_.remove.push_back(relative);
    return {};
}

Status FileChange::commit(db::Tx& tx) {
    KV_TRY(mark_ready());
    KV_TRY(tx.commit());
    return finish();
}

Status FileChange::mark_ready() {
    files_.ready = true;
    return record_pending_files(*db_, files_);
}

Status FileChange::finish() {
    committed_ = true;
    KV_TRY(apply_pending_files(data_dir_, files_));
    return drop_pending_files(*db_, files_.token);
}

}  // namespace kestrova::database
