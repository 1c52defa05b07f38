#include "pack/staged_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace kestrova::pack {
namespace {

Status write_synced(const std::filesystem::path& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return error(std::strerror(errno));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int e = errno;
            ::close(fd);
            return error(std::strerror(e));
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        return error(std::strerror(e));
    }
    if (::close(fd) != 0) return error(std::strerror(errno));
    return {};
}

}  // namespace

StagedFiles::~StagedFiles() {
    if (ready_ || moves_.empty()) return;
    for (const auto& m : moves_) {
        std::error_code ec;
        std::filesystem::remove(data_dir_ / m.temporary, ec);
    }
    (void)database::clear_file_moves(db_);  // an uncleared record only repeats this removal at the next open
}

Status StagedFiles::add(std::string_view name, std::string_view bytes) {
    std::error_code ec;
    std::filesystem::create_directories(data_dir_ / folder_, ec);
    if (ec) return error(ec.message());
    database::FileMove move{folder_ / ("." + std::string(name) + "." + services_.new_id() + ".tmp"),
                            folder_ / std::string(name)};
    moves_.push_back(move);
    KV_TRY(database::record_file_moves(db_, moves_, false));
    return write_synced(data_dir_ / move.temporary, bytes);
}

Status StagedFiles::commit_with(const std::function<Status()>& change) {
    auto tx = db::Tx::begin(db_);
    if (!tx) return tx.take_error();
    KV_TRY(change());
    KV_TRY(database::record_file_moves(db_, moves_, true));
    KV_TRY(tx->commit());
    ready_ = true;
    KV_TRY(database::apply_file_moves(data_dir_, moves_));
    return database::clear_file_moves(db_);
}

}  // namespace kestrova::pack
