#include "assessment/carry_forward_parts.h"

#include <algorithm>

#include "assessment/blank_text.h"
#include "json/reader.h"

namespace kestrova::assessment {
namespace {

constexpr std::string_view kCatalogSnapshotFormat = "construction-catalog-v1";
constexpr std::string_view kFrameworkRegistry = "assessment-frameworks.json";

std::optional<json::Value> parsed(std::string_view text) {
    auto value = json::parse(text);
    if (!value) return std::nullopt;
    return std::move(*value);
}

const std::string* text_member(const json::Value& object, const std::string& key) {
    const json::Value* v = object.find(key);
    return v && v->is_string() ? &v->as_string() : nullptr;
}

std::string ascii_upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The texts of the context's `active_parts`; none when nothing narrows.
std::optional<std::vector<std::string>> active_parts(const std::optional<std::string>& context_json) {
    if (is_blank(context_json)) return std::nullopt;
    auto context = parsed(*context_json);
    const json::Value* parts = context ? context->find("active_parts") : nullptr;
    if (!parts || !parts->is_array()) return std::nullopt;
    std::vector<std::string> texts;
    for (const auto& item : parts->as_array())
        if (item.is_string()) texts.push_back(item.as_string());
    if (texts.empty() || std::find(texts.begin(), texts.end(), "ALL") != texts.end()) return std::nullopt;
    return texts;
}

CatalogParts parts_of_reports(const json::Value* reports) {
    CatalogParts parts;
    if (!reports || !reports->is_array()) return parts;
    for (const auto& report : reports->as_array()) {
        const std::string* key = text_member(report, "stableKey");
        if (!key) continue;
        const std::string* part = text_member(report, "part");
        parts.emplace(*key, part ? std::optional<std::string>(*part) : std::nullopt);
    }
    return parts;
}

// A snapshot serves only when it is of the session's framework and holds reports.
CatalogParts snapshot_parts(const Session& session, const std::string& framework_id) {
    if (is_blank(session.catalog_snapshot_json)) return {};
    auto snapshot = parsed(*session.catalog_snapshot_json);
    if (!snapshot) return {};
    const std::string* format = text_member(*snapshot, "format");
    const std::string* framework = text_member(*snapshot, "framework_id");
    if (!format || *format != kCatalogSnapshotFormat || !framework || *framework != framework_id) return {};
    const json::Value* catalog = snapshot->find("catalog");
    return parts_of_reports(catalog ? catalog->find("reports") : nullptr);
}

// The parts of a catalog document's reports; empty for anything unreadable.
CatalogParts catalog_parts(std::string_view catalog_json) {
    auto catalog = parsed(catalog_json);
    return parts_of_reports(catalog ? catalog->find("reports") : nullptr);
}

// The framework's catalog file named by the shipped registry.
CatalogParts shipped_parts(const Services& services, const std::string& framework_id) {
    if (!services.shipped_catalog_file) return {};
    auto registry_text = services.shipped_catalog_file(kFrameworkRegistry);
    auto registry = registry_text ? parsed(*registry_text) : std::nullopt;
    const json::Value* frameworks = registry ? registry->find("frameworks") : nullptr;
    if (!frameworks || !frameworks->is_array()) return {};
    for (const auto& entry : frameworks->as_array()) {
        const std::string* id = text_member(entry, "id");
        const std::string* file = text_member(entry, "catalogFile");
        if (!id || *id != framework_id || !file) continue;
        auto catalog = services.shipped_catalog_file(*file);
        return catalog ? catalog_parts(*catalog) : CatalogParts{};
    }
    return {};
}

std::optional<std::string_view> third_segment(std::string_view key) {
    size_t first = key.find("::");
    if (first == std::string_view::npos) return std::nullopt;
    size_t second = key.find("::", first + 2);
    if (second == std::string_view::npos) return std::nullopt;
    size_t start = second + 2;
    size_t end = key.find("::", start);
    return key.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace

PartScope PartScope::of_session(const std::optional<Session>& session, const Services& services) {
    PartScope scope;
    if (!session) return scope;
    auto active = active_parts(session->context_snapshot_json);
    if (!active) return scope;
    scope.narrowed_ = true;
    for (auto& part : *active) scope.active_upper_.push_back(ascii_upper(std::move(part)));
    const std::string framework_id = session->framework_id.value_or("VN_LAW");
    scope.snapshot_ = snapshot_parts(*session, framework_id);
    scope.shipped_ = shipped_parts(services, framework_id);
    return scope;
}

bool PartScope::covers(const std::string& stable_key) const {
    if (!narrowed_) return true;
    for (const CatalogParts* catalog : {&snapshot_, &shipped_}) {
        auto known = catalog->find(stable_key);
        if (known == catalog->end()) continue;
        return known->second && matches(*known->second);
    }
    auto segment = third_segment(stable_key);
    return !segment || matches(*segment);
}

bool PartScope::matches(std::string_view part) const {
    return std::any_of(active_upper_.begin(), active_upper_.end(),
                       [&](const std::string& active) { return part.find(active) != std::string_view::npos; });
}

}  // namespace kestrova::assessment
