#include "package/construction_workspace.h"

#include "assessment/session_store.h"
#include "package/entry_names.h"
#include "package/session_entries.h"

namespace kestrova::package {

Result<PackageManifest> export_construction_workspace(ZipWriter& zip, const db::Db& conn, const Services& services,
                                                      const WorkspaceRequest& request) {
    KV_ASSIGN(auto session, assessment::get_session(conn, request.session_id));
    if (!session) return error(assessment::kSessionNotFound);
    if (!is_construction_framework(session->framework_id)) return error(kNotConstructionSession);
    KV_ASSIGN(auto content, read_session_export(conn, std::move(*session), request.catalog_total));
    auto chosen = filter_export_evidence(content.evidence_rows, request.mode, *request.selected);
    KV_ASSIGN(auto entries, write_session_entries(zip, services, content, chosen, request.prefix));
    auto manifest = session_manifest(services, content, request.mode, {}, std::move(entries));
    KV_TRY(zip.add_bytes(zip_entry_path(request.prefix, "manifest.json"), package_manifest_json(manifest)));
    return manifest;
}

}  // namespace kestrova::package
