#include "package/assessment_package.h"

#include <string_view>

#include "assessment/session_store.h"
#include "package/export_destination.h"
#include "package/package_documents.h"
#include "package/session_entries.h"

namespace kestrova::package {
namespace {

std::string_view as_text(const std::vector<uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

std::vector<ReportEntry> included_reports(bool include_pdf, const std::optional<std::vector<uint8_t>>& pdf,
                                          bool include_xlsx, const std::optional<std::vector<uint8_t>>& xlsx) {
    std::vector<ReportEntry> out;
    if (include_pdf && pdf && !pdf->empty()) out.push_back({"Report.pdf", &*pdf});
    if (include_xlsx && xlsx && !xlsx->empty()) out.push_back({"Report.xlsx", &*xlsx});
    return out;
}

Result<std::vector<std::string>> write_reports(ZipWriter& zip, const std::vector<ReportEntry>& reports) {
    std::vector<std::string> names;
    for (const auto& report : reports) {
        KV_TRY(zip.add_bytes(report.name, as_text(*report.bytes)));
        names.emplace_back(report.name);
    }
    return names;
}

Status export_assessment_package(const db::Db& conn, const Services& services, const ExportPackageInput& input) {
    KV_ASSIGN(auto session, assessment::get_session(conn, input.session_id));
    if (!session) return error(assessment::kSessionNotFound);
    KV_ASSIGN(auto content, read_session_export(conn, std::move(*session), input.catalog_total));
    auto selected = selected_id_set(input.selected_evidence_ids);
    auto chosen = filter_export_evidence(content.evidence_rows, input.evidence_mode, selected);
    if (input.evidence_mode == EvidenceMode::Selected && !selected.empty() && chosen.empty())
        return error(kSelectedEvidenceNotFound);
    auto reports =
        included_reports(input.include_report_pdf, input.report_pdf, input.include_report_xlsx, input.report_xlsx);

    return write_export_file(services, input.dest_path, [&](const std::filesystem::path& temporary) -> Status {
        KV_ASSIGN(auto zip, ZipWriter::create(temporary));
        KV_ASSIGN(auto report_names, write_reports(zip, reports));
        KV_ASSIGN(auto entries, write_session_entries(zip, services, content, chosen, ""));
        auto manifest = session_manifest(services, content, input.evidence_mode, std::move(report_names),
                                         std::move(entries));
        KV_TRY(zip.add_bytes("manifest.json", package_manifest_json(manifest)));
        return zip.finish();
    });
}

}  // namespace kestrova::package
