#include "package/export_readiness.h"

#include <filesystem>
#include <optional>

#include "evidence/evidence_paths.h"

namespace kestrova::package {
namespace {

// A stored path counts only when it lies inside the evidence folder and is there.
bool file_on_disk(const Services& services, const std::string& stored) {
    auto path = evidence::trusted_stored_path(services, stored);
    std::error_code ec;
    return path && std::filesystem::exists(*path, ec);
}

}  // namespace

Result<ExportReadiness> export_readiness(const db::Db& db, const Services& services, const std::string& session_id) {
    KV_ASSIGN(auto rows, db::Stmt::prepare(db,
                                           "SELECT r.id, r.stable_key, e.file_path FROM responses r"
                                           " LEFT JOIN evidence e ON e.response_id = r.id"
                                           " WHERE r.session_id = ?1 AND r.response = 'PASS'"
                                           " ORDER BY r.stable_key, r.id"));
    rows.bind(1, session_id);
    ExportReadiness readiness{true, 0, {}};
    std::optional<std::string> answer;  // the answer whose rows are being read
    std::optional<std::string> key;
    bool backed = false;
    auto close_answer = [&] {
        if (answer && key && !backed) readiness.missing_keys.push_back(*key);
    };
    for (;;) {
        KV_ASSIGN(bool more, rows.step());
        if (!more) break;
        KV_ASSIGN(auto id, rows.opt_text(0));
        if (id != answer) {
            close_answer();
            answer = id;
            auto stable_key = rows.opt_text(1);  // a key that is not text is left out
            key = stable_key ? *stable_key : std::nullopt;
            backed = false;
        }
        KV_ASSIGN(auto file_path, rows.opt_text(2));
        if (file_path && !backed) backed = file_on_disk(services, *file_path);
    }
    close_answer();
    readiness.missing_count = static_cast<std::int64_t>(readiness.missing_keys.size());
    readiness.ready = readiness.missing_keys.empty();
    return readiness;
}

}  // namespace kestrova::package
