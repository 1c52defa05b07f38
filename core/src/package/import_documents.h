#pragma once
// The documents the workspace import reads back: a workspace's "manifest.json"
// and "assessment.json", and a project package's root "manifest.json". Members
// the import does not use are skipped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assessment/response_row.h"
#include "assessment/session.h"
#include "base/record.h"
#include "base/result.h"
#include "database/company.h"
#include "package/project_package.h"

namespace kestrova::package {

struct ManifestEvidenceFile {
    std::string stable_key;
    std::string zip_path;
    std::string display_name;
    std::string file_hash;
    std::optional<std::string> issued_date;
    std::optional<std::string> expiry_date;
};

constexpr auto describe(record::Tag<ManifestEvidenceFile>) {
    using record::field;
    using F = ManifestEvidenceFile;
    return record::Description{
        "ManifestEvidenceFile",
        std::tuple{field("stable_key", &F::stable_key), field("zip_path", &F::zip_path),
                   field("display_name", &F::display_name), field("file_hash", &F::file_hash),
                   field("issued_date", &F::issued_date, record::Optional),
                   field("expiry_date", &F::expiry_date, record::Optional)}};
}

struct WorkspaceManifest {
    std::string format;
    std::string session_id;
    std::string session_name;
    std::string period_label;
    std::optional<std::string> framework_id;
    std::optional<std::string> workspace_rule;
    std::vector<std::string> snapshot_files;
    std::vector<ManifestEvidenceFile> evidence_files;
};

constexpr auto describe(record::Tag<WorkspaceManifest>) {
    using record::field;
    using M = WorkspaceManifest;
    return record::Description{
        "WorkspaceManifest",
        std::tuple{field("format", &M::format), field("session_id", &M::session_id),
                   field("session_name", &M::session_name), field("period_label", &M::period_label),
                   field("framework_id", &M::framework_id, record::Optional),
                   field("workspace_rule", &M::workspace_rule, record::Optional),
                   field("snapshot_files", &M::snapshot_files), field("evidence_files", &M::evidence_files)}};
}

struct AssessmentExport {
    std::string format;
    assessment::Session session;
    std::optional<database::Company> company;
    std::vector<assessment::ResponseRow> responses;
};

constexpr auto describe(record::Tag<AssessmentExport>) {
    using record::field;
    using A = AssessmentExport;
    return record::Description{"AssessmentExport",
                               std::tuple{field("format", &A::format), field("session", &A::session),
                                          field("company", &A::company, record::Optional),
                                          field("responses", &A::responses)}};
}

// The root manifest of a project package as the import reads it.
struct ProjectPackageManifest {
    std::string format;
    std::optional<std::string> workspace_rule;
    std::optional<std::string> project_code;
    std::optional<std::string> project_name;
    std::string legal_session_id;
    std::string site_session_id;
    std::vector<std::string> reports;
    std::vector<ProjectSessionRef> sessions;
};

constexpr auto describe(record::Tag<ProjectPackageManifest>) {
    using record::field;
    using record::Optional;
    using M = ProjectPackageManifest;
    return record::Description{
        "ProjectPackageManifest",
        std::tuple{field("format", &M::format), field("workspace_rule", &M::workspace_rule, Optional),
                   field("project_code", &M::project_code, Optional),
                   field("project_name", &M::project_name, Optional),
                   field("legal_session_id", &M::legal_session_id), field("site_session_id", &M::site_session_id),
                   field("reports", &M::reports), field("sessions", &M::sessions)}};
}

Result<WorkspaceManifest> read_workspace_manifest(std::string_view text);
Result<AssessmentExport> read_assessment_export(std::string_view text);
Result<ProjectPackageManifest> read_project_manifest(std::string_view text);

}  // namespace kestrova::package
