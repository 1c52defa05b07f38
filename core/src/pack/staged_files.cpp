#include "pack/staged_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "base/no_follow.h"

namespace kestrova::pack {
namespace {

Status write_synced(const std::filesystem::path& path, std::string_view bytes) {
    Fd file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (file.get() < 0) return system_error_text(errno);
    KV_TRY(write_all(file, bytes));
    if (::fsync(file.get()) != 0) return system_error_text(errno);
    return file.close();
}

}  // namespace

Status StagedFiles::add(std::string_view name, std::string_view bytes) {
    const std::filesystem::path folder = services_.app_data_dir() / folder_;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return error(ec.message());
    if (!files_) {
        KV_ASSIGN(auto change, database::FileChange::begin(db_, services_, services_.new_id(), {folder_}));
        files_.emplace(std::move(change));
    }
    KV_ASSIGN(auto temporary, files_->stage(std::filesystem::absolute(folder / std::string(name))));
    return write_synced(temporary, bytes);
}

Status StagedFiles::commit_with(const std::function<Status()>& change) {
    KV_ASSIGN(auto tx, db::Tx::begin(db_));
    KV_TRY(change());
    return files_ ? files_->commit(tx) : tx.commit();
}

}  // namespace kestrova::pack
