#pragma once
// One construction session written as a workspace into an archive its caller
// opened, every entry under prefix + "/".
#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"
#include "base/services.h"
#include "base/zip_writer.h"
#include "database/sqlite.h"
#include "package/evidence_selection.h"
#include "package/package_documents.h"

namespace kestrova::package {

inline constexpr const char* kNotConstructionSession = "Phiên không thuộc module Construction.";

struct WorkspaceRequest {
    std::string session_id;
    std::string prefix;
    EvidenceMode mode = EvidenceMode::None;
    const SelectedIds* selected = nullptr;
    int64_t catalog_total = 0;
};

// The manifest it wrote as the workspace's "manifest.json". A chosen set that names
// none of the session's evidence leaves the workspace without evidence.
Result<PackageManifest> export_construction_workspace(ZipWriter& zip, const db::Db& conn, const Services& services,
                                                      const WorkspaceRequest& request);

}  // namespace kestrova::package
