#include "database/pending_file_moves.h"

#include <system_error>

#include "database/settings.h"
#include "json/reader.h"
#include "json/writer.h"

namespace kestrova::database {
namespace {

struct PendingMoves {
    bool ready = false;
    std::vector<FileMove> moves;
};

// Only plain names below the data folder are ever recorded.
bool below_data_folder(const std::filesystem::path& p) {
    if (p.empty() || p.is_absolute()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

Result<PendingMoves> parse_moves(const std::string& text) {
    auto parsed = json::parse(text);
    if (!parsed) return parsed.take_error();
    const json::Value* ready = parsed->is_object() ? parsed->find("ready") : nullptr;
    const json::Value* moves = parsed->is_object() ? parsed->find("moves") : nullptr;
    const char* malformed = "Bản ghi di chuyển file không hợp lệ.";
    if (!ready || !ready->is_bool() || !moves || !moves->is_array()) return error(malformed);
    PendingMoves pending{ready->as_bool(), {}};
    for (const auto& m : moves->as_array()) {
        const json::Value* temporary = m.is_object() ? m.find("temporary") : nullptr;
        const json::Value* target = m.is_object() ? m.find("target") : nullptr;
        if (!temporary || !temporary->is_string() || !target || !target->is_string()) return error(malformed);
        FileMove move{temporary->as_string(), target->as_string()};
        if (!below_data_folder(move.temporary) || !below_data_folder(move.target)) return error(malformed);
        pending.moves.push_back(std::move(move));
    }
    return pending;
}

void remove_temporaries(const std::filesystem::path& data_dir, const std::vector<FileMove>& moves) {
    for (const auto& m : moves) {
        std::error_code ec;
        std::filesystem::remove(data_dir / m.temporary, ec);
    }
}

}  // namespace

Status record_file_moves(const db::Db& db, const std::vector<FileMove>& moves, bool ready) {
    json::Writer w;
    w.begin_object();
    w.field("ready", ready);
    w.key("moves");
    w.begin_array();
    for (const auto& m : moves) {
        w.begin_object();
        w.field("temporary", m.temporary.generic_string());
        w.field("target", m.target.generic_string());
        w.end_object();
    }
    w.end_array();
    w.end_object();
    return set_setting(db, settings::kPendingFileMoves, w.take());
}

Status clear_file_moves(const db::Db& db) { return set_setting(db, settings::kPendingFileMoves, ""); }

Status apply_file_moves(const std::filesystem::path& data_dir, const std::vector<FileMove>& moves) {
    for (const auto& m : moves) {
        std::error_code ec;
        if (!std::filesystem::exists(data_dir / m.temporary, ec)) continue;  // moved before the crash
        std::filesystem::rename(data_dir / m.temporary, data_dir / m.target, ec);
        if (ec) return error(ec.message());
    }
    return {};
}

Status finish_file_moves(const db::Db& db, const std::filesystem::path& data_dir) {
    auto stored = get_setting(db, settings::kPendingFileMoves);
    if (!stored) return stored.take_error();
    if (!*stored || (*stored)->empty()) return {};
    auto pending = parse_moves(**stored);
    if (!pending) return pending.take_error();
    if (pending->ready) KV_TRY(apply_file_moves(data_dir, pending->moves));
    else remove_temporaries(data_dir, pending->moves);
    return clear_file_moves(db);
}

}  // namespace kestrova::database
