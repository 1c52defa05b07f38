#include "package/workspace_checks.h"

#include <algorithm>

#include "json/reader.h"
#include "package/entry_names.h"
#include "package/package_documents.h"
#include "package/session_entries.h"

namespace kestrova::package {
namespace {

struct SnapshotKind {
    const char* label;
    const char* entry;
    std::vector<std::string_view> accepted;
    std::string CheckedWorkspace::*text;
};

const std::vector<SnapshotKind>& snapshot_kinds() {
    static const std::vector<SnapshotKind> kinds{
        {"context", "snapshots/context_snapshot.json", {"construction-context-v1", "construction-context-v2"},
         &CheckedWorkspace::context_snapshot},
        {"catalog", "snapshots/catalog_snapshot.json", {"construction-catalog-v1"}, &CheckedWorkspace::catalog_snapshot},
        {"resources", "snapshots/resources_snapshot.json", {"construction-resources-v1"},
         &CheckedWorkspace::resources_snapshot}};
    return kinds;
}

std::string accepted_list(const std::vector<std::string_view>& accepted) {
    std::string out = "[";
    for (size_t i = 0; i < accepted.size(); ++i) out += (i ? ", \"" : "\"") + std::string(accepted[i]) + "\"";
    return out + "]";
}

}  // namespace

std::string workspace_rule_text() { return "manifest.workspace_rule phải là \"08\"."; }

Status check_snapshot_format(std::string_view label, std::string_view text,
                             const std::vector<std::string_view>& accepted) {
    auto parsed = json::parse(text);
    if (!parsed) return error(std::string(label) + " snapshot JSON lỗi: " + parsed.error_text());
    const json::Value* format = parsed->find("format");
    if (format == nullptr || !format->is_string()) return error(std::string(label) + " snapshot thiếu trường format");
    if (std::find(accepted.begin(), accepted.end(), format->as_string()) == accepted.end())
        return error(std::string(label) + " snapshot format không hỗ trợ: " + format->as_string() + " (expected " +
                     accepted_list(accepted) + ")");
    return {};
}

Result<CheckedWorkspace> check_workspace(const WorkspaceArchive& archive, std::string prefix,
                                         std::string_view manifest_text) {
    CheckedWorkspace w;
    w.prefix = std::move(prefix);
    auto manifest = read_workspace_manifest(manifest_text);
    if (!manifest) return error("manifest.json không hợp lệ: " + manifest.error_text());
    w.manifest = std::move(*manifest);
    if (w.manifest.format != kWorkspaceFormat)
        return error("ZIP" + (w.prefix.empty() ? std::string() : " (" + w.prefix + "/)") +
                     " không phải workspace Construction (format: " + w.manifest.format + ")");
    if (w.manifest.workspace_rule != kWorkspaceRule) return error(workspace_rule_text());
    if (!is_construction_framework(w.manifest.framework_id))
        return error("manifest.framework_id phải là CONSTRUCTION_LEGAL hoặc CONSTRUCTION_SITE.");

    const std::string assessment_entry = zip_child_path(w.prefix, "assessment.json");
    KV_ASSIGN(auto assessment_text, archive.read_text(assessment_entry));
    auto assessment = read_assessment_export(assessment_text);
    if (!assessment) return error(assessment_entry + " không hợp lệ: " + assessment.error_text());
    w.assessment = std::move(*assessment);
    if (w.assessment.format != kAssessmentDataFormat)
        return error(assessment_entry + " format không hỗ trợ: " + w.assessment.format);

    for (const auto& kind : snapshot_kinds()) {
        KV_ASSIGN(w.*(kind.text), archive.read_text(zip_child_path(w.prefix, kind.entry)));
    }
    for (const auto& kind : snapshot_kinds()) KV_TRY(check_snapshot_format(kind.label, w.*(kind.text), kind.accepted));
    const auto& listed = w.manifest.snapshot_files;
    for (const auto& kind : snapshot_kinds()) {
        std::string entry = zip_child_path(w.prefix, kind.entry);
        if (std::find(listed.begin(), listed.end(), entry) == listed.end())
            w.warnings.push_back("manifest.snapshot_files thiếu " + entry);
    }
    return w;
}

}  // namespace kestrova::package
