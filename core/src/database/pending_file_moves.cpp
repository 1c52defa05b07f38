#include "database/pending_file_moves.h"

#include <sys/file.h>

#include <cerrno>
#include <set>
#include <system_error>

#include "base/folder_clearing.h"
#include "base/path_within.h"
#include "database/settings.h"
#include "json/reader.h"
#include "json/writer.h"

namespace kestrova::database {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMalformed = "Bản ghi di chuyển file không hợp lệ.";
// The longest file name the file systems we run on take.
constexpr size_t kNameBytes = 255;
// Records of this program's changes: the key of one change at a time, as older
// releases wrote it, and one key per change.
constexpr const char* kListRecords =
    "SELECT key, value FROM settings WHERE (key = ?1 OR key GLOB ?2) AND value <> '' ORDER BY key";

std::string key_prefix() { return std::string(settings::kPendingFileMoves) + "/"; }

// A token is matched inside file names: letters, digits, "-" and "_" only.
bool is_plain_token(std::string_view token) {
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_'))
            return false;
    return true;
}

Result<std::vector<fs::path>> read_paths(const json::Value& record, const char* key) {
    std::vector<fs::path> paths;
    const json::Value* list = record.find(key);
    if (list == nullptr) return paths;
    if (!list->is_array()) return error(kMalformed);
    for (const auto& item : list->as_array()) {
        if (!item.is_string() || !below_data_folder(item.as_string())) return error(kMalformed);
        paths.emplace_back(item.as_string());
    }
    return paths;
}

Result<PendingFiles> parse_record(const std::string& text) {
    auto parsed = json::parse(text);
    if (!parsed) return parsed.take_error();
    if (!parsed->is_object()) return error(kMalformed);
    const json::Value* ready = parsed->find("ready");
    const json::Value* moves = parsed->find("moves");
    const json::Value* token = parsed->find("token");
    if (!ready || !ready->is_bool() || !moves || !moves->is_array()) return error(kMalformed);
    PendingFiles files;
    files.ready = ready->as_bool();
    for (const auto& m : moves->as_array()) {
        const json::Value* temporary = m.is_object() ? m.find("temporary") : nullptr;
        const json::Value* target = m.is_object() ? m.find("target") : nullptr;
        if (!temporary || !temporary->is_string() || !target || !target->is_string()) return error(kMalformed);
        FileMove move{temporary->as_string(), target->as_string()};
        if (!below_data_folder(move.temporary) || !below_data_folder(move.target)) return error(kMalformed);
        files.moves.push_back(std::move(move));
    }
    if (token != nullptr) {
        if (!token->is_string() || token->as_string().empty() || !is_plain_token(token->as_string()))
            return error(kMalformed);
        files.token = token->as_string();
    }
    KV_ASSIGN(files.below, read_paths(*parsed, "below"));
    KV_ASSIGN(files.replace, read_paths(*parsed, "replace"));
    KV_ASSIGN(files.remove, read_paths(*parsed, "remove"));
    return files;
}

void write_paths(json::Writer& w, const char* key, const std::vector<fs::path>& paths) {
    w.key(key);
    w.begin_array();
    for (const auto& p : paths) w.string(p.generic_string());
    w.end_array();
}

// Whether `entry` (a path relative to the data folder) is a move's file or a folder holding one.
bool holds_a_move(const fs::path& entry, const std::vector<FileMove>& moves) {
    for (const auto& m : moves)
        if (is_within(m.temporary, entry) || is_within(m.target, entry)) return true;
    return false;
}

// The files of the change below `root`, without following a link, and the folders on
// the way from each up to `root`.
void remove_token_files(const fs::path& root, const std::string& suffix) {
    std::set<fs::path> folders;
    std::error_code ec;
    fs::recursive_directory_iterator it(root, ec);
    for (fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code kind_ec;
        if (!it->is_regular_file(kind_ec) || name.size() <= suffix.size() + 1 || name[0] != '.' ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        std::error_code ignored;
        if (fs::remove(it->path(), ignored))
            for (fs::path f = it->path().parent_path(); f != root && f.has_relative_path(); f = f.parent_path())
                folders.insert(f);
    }
    // The deepest first; a folder that still holds anything stays.
    for (auto f = folders.rbegin(); f != folders.rend(); ++f) {
        std::error_code ignored;
        if (fs::is_empty(*f, ignored)) fs::remove(*f, ignored);
    }
}

// The one key of older releases stays, empty; a change's own key goes.
Status drop_record(const db::Db& db, const std::string& key) {
    if (key == settings::kPendingFileMoves) return set_setting(db, key, "");
    KV_ASSIGN(auto stmt, db::Stmt::prepare(db, "DELETE FROM settings WHERE key = ?1"));
    stmt.bind(1, key);
    KV_TRY(stmt.run());
    return {};
}

}  // namespace

bool below_data_folder(const fs::path& p) {
    if (p.empty() || p.is_absolute()) return false;
    for (const auto& part : p)
        if (part == ".." || part == ".") return false;
    return true;
}

std::string temporary_name(std::string_view name, std::string_view token) {
    const size_t room = kNameBytes > token.size() + 6 ? kNameBytes - token.size() - 6 : 0;
    if (name.size() > room) {
        size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;  // whole characters only
        name = name.substr(0, cut);
    }
    return "." + std::string(name) + "." + std::string(token) + ".tmp";
}

std::string pending_files_key(std::string_view token) { return key_prefix() + std::string(token); }

Status record_pending_files(const db::Db& db, const PendingFiles& files) {
    json::Writer w;
    w.begin_object();
    w.field("ready", files.ready);
    w.key("moves");
    w.begin_array();
    for (const auto& m : files.moves) {
        w.begin_object();
        w.field("temporary", m.temporary.generic_string());
        w.field("target", m.target.generic_string());
        w.end_object();
    }
    w.end_array();
    w.field("token", files.token);
    write_paths(w, "below", files.below);
    write_paths(w, "replace", files.replace);
    write_paths(w, "remove", files.remove);
    w.end_object();
    return set_setting(db, pending_files_key(files.token), w.take());
}

Status drop_pending_files(const db::Db& db, std::string_view token) { return drop_record(db, pending_files_key(token)); }

Status apply_pending_files(const fs::path& data_dir, const PendingFiles& files) {
    for (const auto& folder : files.replace)
        clear_folder_contents(data_dir / folder, [&](const fs::path& entry) {
            return holds_a_move(folder / entry.filename(), files.moves);
        });
    std::set<fs::path> folders;
    for (const auto& m : files.moves) {
        std::error_code ec;
        if (!fs::exists(data_dir / m.temporary, ec)) continue;  // moved before a crash, or given up
        fs::rename(data_dir / m.temporary, data_dir / m.target, ec);
        if (ec) return error(ec.message());
        folders.insert((data_dir / m.target).parent_path());
    }
    for (const auto& file : files.remove) {
        if (holds_a_move(file, files.moves)) continue;
        std::error_code ec;
        if (fs::remove(data_dir / file, ec)) folders.insert((data_dir / file).parent_path());
        if (ec) return error(ec.message());
    }
    for (const auto& folder : folders) sync_folder(folder);
    return {};
}

void undo_pending_files(const fs::path& data_dir, const PendingFiles& files) {
    if (!files.token.empty())
        for (const auto& root : files.below) remove_token_files(data_dir / root, "." + files.token + ".tmp");
    for (const auto& m : files.moves) {
        std::error_code ignored;
        fs::remove(data_dir / m.temporary, ignored);
    }
}

Result<PendingFilesLock> PendingFilesLock::share(const fs::path& data_dir) {
    KV_ASSIGN(Fd fd, open_root_folder(data_dir));
    int locked;
    do locked = ::flock(fd.get(), LOCK_SH);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) return system_error_text(errno);
    return PendingFilesLock(std::move(fd));
}

Result<std::optional<PendingFilesLock>> PendingFilesLock::try_own(const fs::path& data_dir) {
    KV_ASSIGN(Fd fd, open_root_folder(data_dir));
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return std::optional<PendingFilesLock>();
        return system_error_text(errno);
    }
    return std::optional<PendingFilesLock>(PendingFilesLock(std::move(fd)));
}

Status finish_file_moves(const db::Db& db, const fs::path& data_dir) {
    std::vector<std::pair<std::string, std::string>> records;
    {
        KV_ASSIGN(auto stmt, db::Stmt::prepare(db, kListRecords));
        stmt.bind(1, settings::kPendingFileMoves).bind(2, key_prefix() + "*");
        while (true) {
            KV_ASSIGN(bool row, stmt.step());
            if (!row) break;
            KV_ASSIGN(auto key, stmt.text(0));
            KV_ASSIGN(auto value, stmt.text(1));
            records.emplace_back(std::move(key), std::move(value));
        }
    }
    if (records.empty()) return {};
    KV_ASSIGN(auto lock, PendingFilesLock::try_own(data_dir));
    if (!lock) return {};  // another change is in progress; a later open finishes these
    Status outcome;
    for (const auto& [key, value] : records) {
        auto files = parse_record(value);
        Status done = files ? Status() : Status(files.take_error());
        if (done && files->ready) done = apply_pending_files(data_dir, *files);
        else if (done) undo_pending_files(data_dir, *files);
        if (done) done = drop_record(db, key);
        if (!done && outcome) outcome = std::move(done);
    }
    return outcome;
}

}  // namespace kestrova::database
