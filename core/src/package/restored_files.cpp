#include "package/restored_files.h"

#include "database/clock.h"
#include "evidence/evidence_change.h"
#include "evidence/evidence_file_type.h"
#include "evidence/evidence_paths.h"
#include "evidence/evidence_store.h"
#include "evidence/stored_evidence_row.h"
#include "library/unicode_case.h"

namespace kestrova::package {
namespace {

namespace fs = std::filesystem;
using evidence::EvidenceRow;

std::string restored_file_name(const std::string& display_name) {
    std::string name(library::trim_unicode_space(display_name));
    return name.empty() ? "evidence.bin" : name;
}

Error hash_mismatch(const RestoreEvidenceInput& input, const std::string& computed) {
    return error("Hash bằng chứng không khớp: " + input.display_name + " (expected " + *input.expected_hash +
                 ", got " + computed + ")");
}

bool hash_differs(const RestoreEvidenceInput& input, const std::string& computed) {
    return input.expected_hash && !input.expected_hash->empty() && *input.expected_hash != computed;
}

// The row and its history row in a savepoint of the caller's transaction.
Status record_restored(const db::Db& conn, const Services& services, const EvidenceRow& row,
                       const std::string& session_id) {
    return evidence::store_evidence_change(
        conn, services, [&] { return evidence::insert_evidence(conn, row); },
        {row.id, row.response_id, session_id, evidence::audit_action::kRestore, row.file_name}, nullptr);
}

}  // namespace

Result<EvidenceRow> restore_evidence_file(const db::Db& conn, const Services& services,
                                          const RestoreEvidenceInput& input, const evidence::PieceSource& source,
                                          database::FileChange& files) {
    const std::string file_name = restored_file_name(input.display_name);
    const std::string file_type = evidence::evidence_file_type(file_name);
    // A video over the limit is hashed only, so that a wrong hash still reads first.
    if (file_type == "VIDEO" && input.size > static_cast<uint64_t>(evidence::kVideoLimitBytes)) {
        KV_ASSIGN(auto measured, evidence::measure_with_sha256(source));
        if (hash_differs(input, measured.sha256_hex)) return hash_mismatch(input, measured.sha256_hex);
        return error(evidence::kVideoTooLarge);
    }

    KV_ASSIGN(auto stored, evidence::new_stored_file(services, input.session_id, input.stable_key, file_name));
    KV_ASSIGN(auto temporary, files.stage(stored.path));
    auto copy = evidence::write_with_sha256(source, temporary);
    if (!copy) {
        files.discard(temporary);
        return copy.take_error();
    }

    EvidenceRow row = evidence::stored_evidence_row(stored, *copy, input.response_id, file_name,
                                                    database::now_rfc3339(services.now()));
    row.issued_date = input.issued_date;
    row.expiry_date = input.expiry_date;
    row.uploaded_by = kRestoredBy;
    Status recorded = hash_differs(input, copy->sha256_hex) ? Status(hash_mismatch(input, copy->sha256_hex))
                                                             : record_restored(conn, services, row, input.session_id);
    if (!recorded) {
        files.discard(temporary);
        return recorded.take_error();
    }
    return row;
}

Result<fs::path> save_session_report(const Services& services, const std::string& session_id,
                                     const std::string& file_name, const evidence::PieceSource& source,
                                     database::FileChange& files) {
    if (!evidence::is_path_safe_id(session_id) || file_name.empty() || file_name.find('/') != std::string::npos ||
        file_name == "." || file_name == "..")
        return error(evidence::kMalformedId);
    std::error_code ec;
    fs::path data_dir = fs::absolute(services.app_data_dir(), ec);
    if (ec) return error(ec.message());
    const fs::path folder = data_dir / "session_reports" / session_id;
    fs::create_directories(folder, ec);
    if (ec) return error(ec.message());
    const fs::path target = folder / file_name;
    KV_ASSIGN(auto temporary, files.stage(target));
    if (auto written = evidence::write_with_sha256(source, temporary); !written) {
        files.discard(temporary);
        return written.take_error();
    }
    return target;
}

}  // namespace kestrova::package
