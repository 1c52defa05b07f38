#include "package/package_documents.h"

#include "assessment/blank_text.h"
#include "json/reader.h"
#include "json/record_writer.h"
#include "json/writer.h"
#include "package/export_values.h"

namespace kestrova::package {

json::Value assessment_document(const AssessmentContent& content, const std::string& exported_at) {
    json::Object out;
    out["company"] = content.company ? company_json_value(*content.company) : json::Value(nullptr);
    out["exported_at"] = json::Value(exported_at);
    out["format"] = json_string_value(kAssessmentDataFormat);
    out["responses"] = response_row_to_value(content.responses);
    out["session"] = session_json_value(content.session);
    out["stats"] = session_stats_json_value(content.stats);
    return json::Value(std::move(out));
}

std::string to_pretty_json(const json::Value& document) { return json::to_indented(document); }

std::string package_manifest_json(const PackageManifest& manifest) { return json::indented(manifest); }

std::optional<std::string> snapshot_entry_text(const std::optional<std::string>& stored) {
    if (assessment::is_blank(stored)) return std::nullopt;
    auto parsed = json::parse(*stored);
    if (!parsed) return *stored;
    return json::to_indented(*parsed);
}

}  // namespace kestrova::package
