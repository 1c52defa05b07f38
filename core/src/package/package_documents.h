#pragma once
// The documents of a package: "assessment.json", the snapshot entries and the
// manifest record, with the text layout every package file shares (UTF-8, two-space
// indent, no line break at the end).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assessment/response_row.h"
#include "assessment/session.h"
#include "assessment/session_stats.h"
#include "base/record.h"
#include "database/company.h"
#include "json/value.h"
#include "package/evidence_selection.h"

namespace kestrova::package {

inline constexpr const char* kAssessmentDataFormat = "zel-assessment-data-v1";
inline constexpr const char* kAssessmentPackageFormat = "zel-assessment-package-v1";
inline constexpr const char* kWorkspaceFormat = "zel-construction-workspace-v1";
inline constexpr const char* kWorkspaceRule = "08";

// One evidence file written into a package.
struct PackageEvidenceFile {
    std::string evidence_id;
    std::string stable_key;
    std::optional<std::string> response;
    std::string zip_path;
    // The name the entry was named from, unsanitised.
    std::string display_name;
    std::string file_hash;
    std::optional<int64_t> file_size_bytes;
    std::optional<std::string> issued_date;
    std::optional<std::string> expiry_date;
};

constexpr auto describe(record::Tag<PackageEvidenceFile>) {
    using record::field;
    using F = PackageEvidenceFile;
    return record::Description{
        "PackageEvidenceFile",
        std::tuple{field("evidence_id", &F::evidence_id), field("stable_key", &F::stable_key),
                   field("response", &F::response, record::Optional), field("zip_path", &F::zip_path),
                   field("display_name", &F::display_name), field("file_hash", &F::file_hash),
                   field("file_size_bytes", &F::file_size_bytes, record::Optional),
                   field("issued_date", &F::issued_date, record::Omitted),
                   field("expiry_date", &F::expiry_date, record::Omitted)}};
}

// "manifest.json" of an assessment package or a construction workspace.
struct PackageManifest {
    std::string format;
    std::string exported_at;
    std::string session_id;
    std::string session_name;
    std::string period_label;
    std::optional<std::string> framework_id;
    std::optional<std::string> company_name;
    EvidenceMode evidence_mode = EvidenceMode::None;
    double compliance_pct = 0;
    std::vector<std::string> reports;
    std::vector<PackageEvidenceFile> evidence_files;
    // Left out when the archive carries no snapshot files.
    std::optional<std::string> workspace_rule;
    std::vector<std::string> snapshot_files;
};

constexpr auto describe(record::Tag<PackageManifest>) {
    using record::field;
    using M = PackageManifest;
    return record::Description{
        "PackageManifest",
        std::tuple{field("format", &M::format), field("exported_at", &M::exported_at),
                   field("session_id", &M::session_id), field("session_name", &M::session_name),
                   field("period_label", &M::period_label), field("framework_id", &M::framework_id, record::Optional),
                   field("company_name", &M::company_name, record::Optional),
                   field("evidence_mode", &M::evidence_mode), field("compliance_pct", &M::compliance_pct),
                   field("reports", &M::reports), field("evidence_files", &M::evidence_files),
                   field("workspace_rule", &M::workspace_rule, record::Omitted),
                   field("snapshot_files", &M::snapshot_files)}};
}

// What "assessment.json" is built from.
struct AssessmentContent {
    assessment::Session session;
    std::optional<database::Company> company;
    std::vector<assessment::ResponseRow> responses;
    assessment::SessionStats stats;
};

json::Value assessment_document(const AssessmentContent& content, const std::string& exported_at);

// The text of a document file.
std::string to_pretty_json(const json::Value& document);
std::string package_manifest_json(const PackageManifest& manifest);

// The bytes of a snapshot entry: none for an absent or blank text, a text that parses
// as JSON written again with its keys sorted, any other text as stored.
std::optional<std::string> snapshot_entry_text(const std::optional<std::string>& stored);

}  // namespace kestrova::package
