#include "package/import_documents.h"

#include "package/document_reader.h"

namespace kestrova::package {
namespace {

template <class T>
Result<T> read_document(std::string_view text) {
    KV_ASSIGN(auto reader, DocumentReader::parse(text));
    return reader.read<T>();
}

}  // namespace

Result<WorkspaceManifest> read_workspace_manifest(std::string_view text) {
    return read_document<WorkspaceManifest>(text);
}

Result<AssessmentExport> read_assessment_export(std::string_view text) { return read_document<AssessmentExport>(text); }

Result<ProjectPackageManifest> read_project_manifest(std::string_view text) {
    return read_document<ProjectPackageManifest>(text);
}

}  // namespace kestrova::package
