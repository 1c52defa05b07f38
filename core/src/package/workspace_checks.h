#pragma once
// Reading and checking one workspace of an imported archive before anything of it
// is stored: its manifest, its assessment document and its three snapshots.
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "package/import_documents.h"
#include "package/workspace_archive.h"

namespace kestrova::package {

// The workspace-rule refusal, for a workspace manifest and a project manifest alike.
std::string workspace_rule_text();

struct CheckedWorkspace {
    // The folder of the workspace in the archive; empty at the root.
    std::string prefix;
    WorkspaceManifest manifest;
    AssessmentExport assessment;
    std::string context_snapshot;
    std::string catalog_snapshot;
    std::string resources_snapshot;
    // Snapshot entries the manifest does not list, in the order context, catalog, resources.
    std::vector<std::string> warnings;
};

// The workspace whose "manifest.json" holds `manifest_text`; the first fault is the answer.
Result<CheckedWorkspace> check_workspace(const WorkspaceArchive& archive, std::string prefix,
                                         std::string_view manifest_text);

// The snapshot must be JSON whose top-level "format" is one of `accepted`.
Status check_snapshot_format(std::string_view label, std::string_view text,
                             const std::vector<std::string_view>& accepted);

}  // namespace kestrova::package
