#include "backup/database_snapshot.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

namespace kestrova::backup {
namespace {

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Finaliser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

constexpr int kBusyTimeoutMs = 5000;

// Creates `target` empty and readable by its owner only; the copy keeps that mode.
Status create_private_file(const std::filesystem::path& target) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return error(target.string() + ": " + std::strerror(errno));
    ::close(fd);
    return {};
}

}  // namespace

Status snapshot_database(const std::filesystem::path& source, const std::filesystem::path& target) {
    KV_TRY(create_private_file(target));
    sqlite3* raw = nullptr;
    // Never creates the source: a database that vanished is an error, not an empty file.
    int rc = sqlite3_open_v2(source.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<sqlite3, Closer> db(raw);
    if (rc != SQLITE_OK) return error(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

    sqlite3_stmt* stmt_raw = nullptr;
    rc = sqlite3_prepare_v2(db.get(), "VACUUM INTO ?1", -1, &stmt_raw, nullptr);
    std::unique_ptr<sqlite3_stmt, Finaliser> stmt(stmt_raw);
    if (rc != SQLITE_OK) return error(sqlite3_errmsg(db.get()));
    std::string target_text = target.string();
    sqlite3_bind_text(stmt.get(), 1, target_text.c_str(), static_cast<int>(target_text.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(stmt.get()) != SQLITE_DONE) return error(sqlite3_errmsg(db.get()));
    return {};
}

}  // namespace kestrova::backup
