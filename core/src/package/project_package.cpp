#include "package/project_package.h"

#include "assessment/construction_sync.h"
#include "assessment/session_store.h"
#include "database/clock.h"
#include "json/reader.h"
#include "json/record_writer.h"
#include "package/assessment_package.h"
#include "package/construction_workspace.h"
#include "package/export_destination.h"
#include "package/package_documents.h"

namespace kestrova::package {
namespace {

const json::Value* context_project(const json::Value& context) { return context.find("project"); }

std::optional<json::Value> parsed_context(const std::optional<std::string>& context) {
    if (!context) return std::nullopt;
    auto parsed = json::parse(*context);
    if (!parsed) return std::nullopt;
    return std::move(*parsed);
}

std::optional<std::string> string_member(const json::Value* object, const char* key) {
    if (object == nullptr) return std::nullopt;
    const json::Value* v = object->find(key);
    if (v == nullptr || !v->is_string()) return std::nullopt;
    return v->as_string();
}

ProjectSessionRef session_ref(const char* role, const char* path, const PackageManifest& manifest,
                              const char* framework_default) {
    return ProjectSessionRef{.role = role,
                             .path = path,
                             .session_id = manifest.session_id,
                             .session_name = manifest.session_name,
                             .framework_id = manifest.framework_id.value_or(framework_default)};
}

}  // namespace

std::string project_manifest_json(const ProjectManifestFile& manifest) { return json::indented(manifest); }

std::optional<std::string> project_code_from_context(const std::optional<std::string>& context) {
    auto parsed = parsed_context(context);
    if (!parsed) return std::nullopt;
    const json::Value* project = context_project(*parsed);
    if (auto code = string_member(project, "project_code")) return code;
    return string_member(project, "name");
}

std::optional<std::string> project_name_from_context(const std::optional<std::string>& context) {
    auto parsed = parsed_context(context);
    if (!parsed) return std::nullopt;
    return string_member(context_project(*parsed), "name");
}

Status export_construction_project_package(const db::Db& conn, const Services& services,
                                           const ExportProjectPackageInput& input) {
    KV_ASSIGN(auto legal, assessment::get_session(conn, input.legal_session_id));
    if (!legal) return error(kLegalSessionNotFound);
    KV_ASSIGN(auto site, assessment::get_session(conn, input.site_session_id));
    if (!site) return error(kSiteSessionNotFound);
    if (legal->framework_id != assessment::kConstructionLegal) return error(kLegalNotLegal);
    if (site->framework_id != assessment::kConstructionSite) return error(kSiteNotSite);
    // The legal context decides when it is there at all, even blank.
    const auto& context = legal->context_snapshot_json ? legal->context_snapshot_json : site->context_snapshot_json;
    auto selected = selected_id_set(input.selected_evidence_ids);
    auto reports =
        included_reports(input.include_report_pdf, input.report_pdf, input.include_report_xlsx, input.report_xlsx);

    return write_export_file(services, input.dest_path, [&](const std::filesystem::path& temporary) -> Status {
        KV_ASSIGN(auto zip, ZipWriter::create(temporary));
        KV_ASSIGN(auto report_names, write_reports(zip, reports));
        KV_ASSIGN(auto legal_manifest,
                  export_construction_workspace(zip, conn, services,
                                                {input.legal_session_id, "legal", input.evidence_mode, &selected,
                                                 input.legal_catalog_total}));
        KV_ASSIGN(auto site_manifest,
                  export_construction_workspace(zip, conn, services,
                                                {input.site_session_id, "site", input.evidence_mode, &selected,
                                                 input.site_catalog_total}));
        ProjectManifestFile manifest{
            .format = kProjectFormat,
            .exported_at = database::now_rfc3339(services.now()),
            .workspace_rule = kWorkspaceRule,
            .project_code = project_code_from_context(context),
            .project_name = project_name_from_context(context),
            .legal_session_id = input.legal_session_id,
            .site_session_id = input.site_session_id,
            .reports = std::move(report_names),
            .sessions = {session_ref("LEGAL", "legal", legal_manifest, assessment::kConstructionLegal),
                         session_ref("SITE", "site", site_manifest, assessment::kConstructionSite)}};
        KV_TRY(zip.add_bytes("manifest.json", project_manifest_json(manifest)));
        return zip.finish();
    });
}

}  // namespace kestrova::package
