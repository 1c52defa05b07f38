#include "backup/staged_database.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/sqlite.h"

namespace kestrova::backup {
namespace {

Status quick_check(const db::Db& db) {
    KV_ASSIGN(auto stmt, db::Stmt::prepare(db, "PRAGMA quick_check"));
    KV_ASSIGN(bool row, stmt.step());
    if (!row) return error(sqlite3_errstr(SQLITE_CORRUPT));
    KV_ASSIGN(auto verdict, stmt.opt_text(0));
    if (verdict != "ok") return error(sqlite3_errstr(SQLITE_CORRUPT));
    return {};
}

std::vector<std::string> path_parts(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/' || c == '\\') {
            if (!part.empty()) parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(std::move(part));
    return parts;
}

std::optional<std::string> rebased(const std::string& stored, const std::filesystem::path& evidence_root) {
    auto parts = path_parts(stored);
    const std::size_t n = parts.size();
    if (n < 4 || parts[n - 4] != "evidence") return std::nullopt;
    for (std::size_t i = n - 3; i < n; ++i)
        if (parts[i] == "." || parts[i] == "..") return std::nullopt;
    std::string moved = (evidence_root / parts[n - 3] / parts[n - 2] / parts[n - 1]).string();
    if (moved == stored) return std::nullopt;
    return moved;
}

Status rebase_evidence_paths(const db::Db& db, const std::filesystem::path& evidence_root) {
    KV_ASSIGN(auto tables, db::query_count(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'evidence'"));
    if (tables == 0) return {};
    std::vector<std::pair<std::string, std::string>> changes;
    {
        KV_ASSIGN(auto rows, db::Stmt::prepare(db, "SELECT id, file_path FROM evidence"));
        for (;;) {
            KV_ASSIGN(bool more, rows.step());
            if (!more) break;
            KV_ASSIGN(auto id, rows.opt_text(0));
            KV_ASSIGN(auto path, rows.opt_text(1));
            if (!id || !path) continue;
            if (auto moved = rebased(*path, evidence_root)) changes.emplace_back(std::move(*id), std::move(*moved));
        }
    }
    if (changes.empty()) return {};
    KV_ASSIGN(auto tx, db::Tx::begin(db));
    for (const auto& [id, path] : changes) {
        KV_ASSIGN(auto update, db::Stmt::prepare(db, "UPDATE evidence SET file_path = ?1 WHERE id = ?2"));
        KV_TRY(update.bind(1, path).bind(2, id).run());
    }
    return tx.commit();
}

}  // namespace

Status prepare_staged_database(const std::filesystem::path& staged, const std::filesystem::path& evidence_root) {
    KV_ASSIGN(auto db, db::Db::open(staged));
    KV_TRY(quick_check(db));
    return rebase_evidence_paths(db, evidence_root);
}

}  // namespace kestrova::backup
