#include "pack/pack_import.h"

#include "json/reader.h"
#include "library/catalog_reader.h"
#include "library/library_reseed.h"
#include "library/regulations.h"
#include "pack/catalog_folder.h"
#include "pack/changelog.h"
#include "pack/import_log.h"
#include "pack/pack_archive.h"
#include "pack/pack_signature.h"
#include "pack/staged_files.h"

namespace kestrova::pack {
namespace {

// The pack's own refusals, in the order they are checked.
Status check_pack(const PackContents& pack) {
    if (!pack.manifest) return error("Pack thiếu manifest.json.");
    const PackManifest& m = *pack.manifest;
    if (m.format != kPackFormat) return error("Định dạng pack không hợp lệ (cần zel-pack-v1).");
    if (!m.signature) return error("Pack thiếu chữ ký.");
    if (!signature_matches(*m.signature, signed_text(m)))
        return error("Chữ ký pack không hợp lệ — file có thể bị sửa.");
    if (!pack.report_catalog && !pack.laws_index)
        return error("Pack không chứa report-catalog.json hoặc laws-index.json.");
    return {};
}

// The number of requirements of a catalog that must be UTF-8 and a valid catalog document.
Result<int64_t> check_report_catalog(const std::string& bytes) {
    if (!is_utf8(bytes)) return error(kNotUtf8);
    auto catalog = library::parse_report_catalog(bytes);
    if (!catalog) return catalog.take_error();
    // The official library is rebuilt from it: an empty one would delete every requirement.
    if (catalog->reports.empty()) return error("Pack có report-catalog.json không chứa yêu cầu nào.");
    return static_cast<int64_t>(catalog->reports.size());
}

// The legal register is kept as it is, but must be UTF-8 text holding one JSON value.
Status check_laws_index(const std::string& bytes) {
    if (!is_utf8(bytes)) return error(kNotUtf8);
    auto parsed = json::parse(bytes);
    if (!parsed) return parsed.take_error();
    return {};
}

Status stage_files(StagedFiles& files, const PackContents& pack) {
    if (pack.report_catalog) KV_TRY(files.add(kReportCatalogFile, *pack.report_catalog));
    if (pack.laws_index) KV_TRY(files.add(kLawsIndexFile, *pack.laws_index));
    return files.add(kManifestFile, pack_manifest_json(*pack.manifest));
}

// The changelog rows and the import-log row, together.
Result<int64_t> record_import(const db::Db& db, const Services& services, const std::string& path,
                              const PackContents& pack, std::optional<int64_t> report_count) {
    const PackManifest& m = *pack.manifest;
    const auto& items = pack.changelog_file_items.empty() ? m.changelog : pack.changelog_file_items;
    auto tx = db::Tx::begin(db);
    if (!tx) return tx.take_error();
    int64_t written = 0;
    if (!items.empty()) {
        auto inserted = insert_changelog_items(db, services, m.version_label, items);
        if (!inserted) return inserted.take_error();
        written = *inserted;
    }
    auto regulations = library::regulation_count(db);
    std::optional<int64_t> regulation_count;
    if (regulations) regulation_count = *regulations;
    KV_TRY(insert_import_log(db, services, path, m.version_label, report_count, regulation_count));
    KV_TRY(tx->commit());
    return written;
}

}  // namespace

Result<PackImportResult> import_catalog_pack(const db::Db& db, const Services& services, const std::string& path) {
    auto pack = read_pack(path);
    if (!pack) return pack.take_error();
    KV_TRY(check_pack(*pack));
    std::optional<int64_t> report_count;
    if (pack->report_catalog) {
        auto count = check_report_catalog(*pack->report_catalog);
        if (!count) return count.take_error();
        report_count = *count;
    }
    if (pack->laws_index) KV_TRY(check_laws_index(*pack->laws_index));

    StagedFiles files(db, services, kCatalogFolder);
    KV_TRY(stage_files(files, *pack));
    int64_t changelog_count = 0;
    KV_TRY(files.commit_with([&]() -> Status {
        if (pack->report_catalog) {
            auto reseeded = library::reseed_official_library(db, services, *pack->report_catalog);
            if (!reseeded) return reseeded.take_error();
        }
        auto written = record_import(db, services, path, *pack, report_count);
        if (!written) return written.take_error();
        changelog_count = *written;
        return {};
    }));

    const PackManifest& m = *pack->manifest;
    return PackImportResult{
        "Đã import pack " + m.version_label + " (" + m.pack_type + ") — Official Library đã cập nhật.", m.version_label,
        changelog_count};
}

}  // namespace kestrova::pack
