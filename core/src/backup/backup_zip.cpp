#include "backup/backup_zip.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <unordered_map>

#include "backup/backup_work.h"
#include "backup/data_folders.h"
#include "backup/interrupted_restore.h"
#include "backup/database_snapshot.h"
#include "base/no_follow.h"
#include "base/utf8_escaped.h"
#include "base/utf8_lossy.h"
#include "base/zip_writer.h"
#include "database/swap_journal.h"

namespace kestrova::backup {
namespace {

namespace fs = std::filesystem;

// An empty file beside the archive, readable by its owner only and named as the ZIP
// writer names its own temporary file there (the archive's name, "." and six letters or
// digits), so that what a kill leaves of either is removed alike. Removed when it goes
// out of scope.
class TempFile {
public:
    static Result<TempFile> beside(const fs::path& archive) {
        std::string name = archive.string() + ".XXXXXX";
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) return system_error_text(errno);
        ::close(fd);
        return TempFile(fs::path(std::move(name)));
    }
    TempFile(TempFile&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
    TempFile& operator=(TempFile&&) = delete;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        if (path_.empty()) return;
        std::error_code ignored;
        fs::remove(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    explicit TempFile(fs::path path) : path_(std::move(path)) {}
    fs::path path_;
};

// The files taken so far by their entry names. A name part that is not text is converted,
// so two files can come to one name: the backup is refused naming both, as stored, rather
// than keep one of them.
class EntrySources {
public:
    Status claim(const std::string& name, const fs::path& file) {
        const auto [taken, added] = files_.emplace(name, file);
        if (added) return {};
        return error("Hai tệp trong thư mục dữ liệu mang cùng một tên trong bản sao lưu: " +
                     utf8_escaped(taken->second.native()) + " và " + utf8_escaped(file.native()));
    }

private:
    std::unordered_map<std::string, fs::path> files_;
};

// Every file below `folder`, depth first in listing order, named prefix + "/" + the path
// below. A symbolic link is skipped like any other item that is neither a file nor a
// folder: what it points to is not the data folder's own. So are a restore's staging
// folders and marks, which a restore cut short leaves in linked folders.
Status add_folder(ZipWriter& zip, EntrySources& sources, const fs::path& folder, const std::string& prefix) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return error(ec.message());
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return error(ec.message());
        const fs::path& item = it->path();
        if (database::is_swap_own_name(item.filename().native())) continue;
        std::string name = prefix + "/" + utf8_lossy(item.filename().native());
        std::error_code kind_ec;
        const fs::file_type kind = it->symlink_status(kind_ec).type();
        if (kind == fs::file_type::directory) {
            KV_TRY(add_folder(zip, sources, item, name));
        } else if (kind == fs::file_type::regular) {
            KV_TRY(sources.claim(name, item));
            KV_TRY(zip.add_file(item, name));
        }
    }
    if (ec) return error(ec.message());
    return {};
}

}  // namespace

Status write_backup_zip(const Services& services, const fs::path& archive) {
    const fs::path data = services.app_data_dir();
    // Never a data folder half restored: a restore that a kill cut short is settled first.
    KV_TRY(finish_interrupted_restore(data));
    // An archive without the database is no backup: a restore refuses it.
    const fs::path database = data / "data.db";
    struct stat info {};
    if (::stat(database.c_str(), &info) != 0)
        return error(system_error_text(errno).text + ": " + utf8_lossy(database.string()));
    auto zip = ZipWriter::create(archive);
    if (!zip) return zip.take_error();

    // The copy of the database lives beside the archive until the archive is finished,
    // which is when it is read: it takes room where the archive does, never in the data
    // folder (unless the archive goes there). The lock keeps a restore from changing the
    // data folder meanwhile, and another process's cleanup away from an exit backup's
    // unfinished files; once the working folder exists, taking it needs no room.
    KV_ASSIGN(BackupWork work, BackupWork::lock(data));
    KV_ASSIGN(TempFile snapshot, TempFile::beside(archive));
    KV_TRY(snapshot_database(database, snapshot.path()));
    KV_TRY(zip->add_file(snapshot.path(), "data.db"));
    // A backed-up folder that is itself a link is the user's own arrangement (the evidence
    // kept on another disk, say) and is taken; links inside it are not.
    std::error_code ec;
    EntrySources sources;
    for (std::string_view folder : kBackedUpFolders) {
        if (fs::is_directory(data / folder, ec)) KV_TRY(add_folder(*zip, sources, data / folder, std::string(folder)));
    }
    return zip->finish();
}

}  // namespace kestrova::backup
