#include "package/workspace_import.h"

#include "json/reader.h"
#include "library/unicode_case.h"
#include "package/entry_names.h"
#include "package/import_documents.h"
#include "package/import_room.h"
#include "package/package_documents.h"
#include "package/project_package.h"
#include "package/restored_files.h"
#include "package/workspace_checks.h"
#include "package/workspace_restore.h"

namespace kestrova::package {
namespace {

using Kind = WorkspaceArchive::StreamFailure::Kind;

Result<std::string> root_format(const std::string& manifest_text) {
    auto parsed = json::parse(manifest_text);
    const json::Value* format = parsed ? parsed->find("format") : nullptr;
    if (format == nullptr || !format->is_string()) return error("manifest.json thiếu trường format.");
    return format->as_string();
}

bool same_role(std::string_view role, std::string_view wanted) {
    if (role.size() != wanted.size()) return false;
    for (size_t i = 0; i < role.size(); ++i) {
        char c = role[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != wanted[i]) return false;
    }
    return true;
}

// The workspace folder of a session reference: its path without white space and
// slashes at both ends.
std::string workspace_prefix(const std::string& path) {
    std::string_view p = library::trim_unicode_space(path);
    while (!p.empty() && p.front() == '/') p.remove_prefix(1);
    while (!p.empty() && p.back() == '/') p.remove_suffix(1);
    return std::string(p);
}

const ProjectSessionRef* find_role(const std::vector<ProjectSessionRef>& sessions, std::string_view role) {
    for (const auto& ref : sessions)
        if (same_role(ref.role, role)) return &ref;
    return nullptr;
}

// The files of one import, staged until its one transaction commits.
Result<database::FileChange> begin_import_files(const db::Db& conn, const Services& services) {
    return database::FileChange::begin(conn, services, services.new_id(), {"evidence", "session_reports"});
}

WorkspaceImportResult single_result(const RestoredWorkspace& w, std::vector<std::string> warnings,
                                    std::vector<std::string> reports) {
    WorkspaceImportResult result;
    result.import_kind = "session";
    result.session_id = w.session_id;
    result.session_name = w.session_name;
    result.source_session_id = w.source_session_id;
    result.framework_id = w.framework_id;
    result.response_count = w.response_count;
    result.evidence_count = w.evidence_count;
    result.warnings = std::move(warnings);
    result.restored_reports = std::move(reports);
    return result;
}

Result<WorkspaceImportResult> import_single(const db::Db& conn, const Services& services,
                                            const WorkspaceArchive& archive, const std::string& manifest_text,
                                            bool restore_company, uint64_t max_written) {
    KV_ASSIGN(auto checked, check_workspace(archive, "", manifest_text));
    KV_TRY(check_import_room(bytes_to_write(archive, {&checked}), max_written, services.app_data_dir()));
    KV_ASSIGN(auto files, begin_import_files(conn, services));
    KV_ASSIGN(auto tx, db::Tx::begin(conn));
    std::vector<std::string> warnings;
    KV_ASSIGN(auto restored, restore_workspace(conn, services, archive, checked, restore_company, warnings, files));
    auto reports = restore_session_reports(archive, services, restored.session_id, warnings, files);
    KV_TRY(files.commit(tx));
    return single_result(restored, std::move(warnings), std::move(reports));
}

Result<WorkspaceImportResult> import_project(const db::Db& conn, const Services& services,
                                             const WorkspaceArchive& archive, const std::string& manifest_text,
                                             bool restore_company, uint64_t max_written) {
    auto project = read_project_manifest(manifest_text);
    if (!project) return error("manifest.json không hợp lệ: " + project.error_text());
    if (project->workspace_rule != kWorkspaceRule) return error(workspace_rule_text());
    const ProjectSessionRef* legal_ref = find_role(project->sessions, "LEGAL");
    if (legal_ref == nullptr) return error("manifest.sessions thiếu LEGAL.");
    const ProjectSessionRef* site_ref = find_role(project->sessions, "SITE");
    if (site_ref == nullptr) return error("manifest.sessions thiếu SITE.");
    std::string legal_prefix = workspace_prefix(legal_ref->path);
    std::string site_prefix = workspace_prefix(site_ref->path);
    KV_ASSIGN(auto legal_text, archive.read_text(zip_child_path(legal_prefix, "manifest.json")));
    KV_ASSIGN(auto site_text, archive.read_text(zip_child_path(site_prefix, "manifest.json")));
    KV_ASSIGN(auto legal, check_workspace(archive, legal_prefix, legal_text));
    KV_ASSIGN(auto site, check_workspace(archive, site_prefix, site_text));
    KV_TRY(check_import_room(bytes_to_write(archive, {&legal, &site}), max_written, services.app_data_dir()));

    KV_ASSIGN(auto files, begin_import_files(conn, services));
    KV_ASSIGN(auto tx, db::Tx::begin(conn));
    std::vector<std::string> warnings;
    KV_ASSIGN(auto legal_restored, restore_workspace(conn, services, archive, legal, restore_company, warnings, files));
    auto site_restored = restore_workspace(conn, services, archive, site, false, warnings, files);
    if (!site_restored) {
        // The legal workspace stays restored.
        KV_TRY(files.commit(tx));
        return site_restored.take_error();
    }
    auto reports = restore_session_reports(archive, services, legal_restored.session_id, warnings, files);
    KV_TRY(files.commit(tx));

    auto result = single_result(legal_restored, std::move(warnings), std::move(reports));
    result.import_kind = "project";
    result.paired_session_id = site_restored->session_id;
    result.paired_session_name = site_restored->session_name;
    result.paired_framework_id = site_restored->framework_id;
    result.paired_response_count = site_restored->response_count;
    result.paired_evidence_count = site_restored->evidence_count;
    result.project_code = project->project_code;
    result.project_name = project->project_name;
    return result;
}

}  // namespace

std::vector<std::string> restore_session_reports(const WorkspaceArchive& archive, const Services& services,
                                                 const std::string& session_id, std::vector<std::string>& warnings,
                                                 database::FileChange& files) {
    std::vector<std::string> saved;
    for (const char* name : kRootReports) {
        const SafeEntry* entry = archive.find(name);
        if (entry == nullptr) continue;
        std::optional<WorkspaceArchive::StreamFailure> failure;
        evidence::PieceSource source = [&](const evidence::PieceTaker& take) -> Status {
            failure = archive.stream(name, take);
            if (!failure) return {};
            return error(failure->text);
        };
        if (entry->size == 0) {
            (void)source([](std::string_view) -> Status { return {}; });
            if (!failure) {
                warnings.push_back(std::string("Bỏ qua ") + name + " — file rỗng");
                continue;
            }
        } else {
            auto path = save_session_report(services, session_id, name, source, files);
            if (path) {
                saved.push_back(path->string());
                continue;
            }
            if (!failure || failure->kind == Kind::Refused) {
                warnings.push_back(std::string("Không lưu ") + name + ": " + path.error_text());
                continue;
            }
        }
        // An entry that cannot be opened is passed over like a missing one.
        if (failure->kind == Kind::Unreadable)
            warnings.push_back(std::string("Không đọc được ") + name + ": " + failure->text);
    }
    return saved;
}

Result<WorkspaceImportResult> import_construction_workspace(const db::Db& conn, const Services& services,
                                                            const ImportWorkspaceInput& input, uint64_t max_written) {
    KV_ASSIGN(auto archive, WorkspaceArchive::open(input.source_path));
    KV_ASSIGN(auto manifest_text, archive.read_text("manifest.json"));
    KV_ASSIGN(auto format, root_format(manifest_text));
    if (format == kWorkspaceFormat)
        return import_single(conn, services, archive, manifest_text, input.restore_company, max_written);
    if (format == kProjectFormat)
        return import_project(conn, services, archive, manifest_text, input.restore_company, max_written);
    return error("ZIP không hỗ trợ (format: " + format + "). Cần " + kWorkspaceFormat + " hoặc " + kProjectFormat + ".");
}

}  // namespace kestrova::package
