#include "library/catalog_writer.h"

namespace kestrova::library {
namespace {

void write_optional_list(json::Writer& w, std::string_view key, const std::optional<std::vector<std::string>>& list) {
    if (list) {
        w.field(key, *list);
    } else {
        w.key(key);
        w.null();
    }
}

void write_meta(json::Writer& w, const CatalogMeta& m) {
    w.begin_object();
    w.field("code", m.code);
    w.field("frameworkId", m.framework_id);
    w.field("nameVi", m.name_vi);
    w.field("nameEn", m.name_en);
    w.field("publisher", m.publisher);
    w.end_object();
}

void write_version(json::Writer& w, const CatalogVersion& v) {
    w.begin_object();
    w.field("versionLabel", v.version_label);
    w.field("status", v.status);
    w.field("reportCount", v.report_count);
    w.end_object();
}

void write_category(json::Writer& w, const CatalogCategory& c) {
    w.begin_object();
    w.field("code", c.code);
    w.field("nameVi", c.name_vi);
    w.field("nameEn", c.name_en);
    w.field("sheetName", c.sheet_name);
    w.field("sortOrder", c.sort_order);
    w.end_object();
}

void write_report(json::Writer& w, const CatalogReport& r) {
    w.begin_object();
    w.field("stableKey", r.stable_key);
    w.field("categoryCode", r.category_code);
    w.field("sheetName", r.sheet_name);
    w.field("sectionType", r.section_type);
    w.field("sequenceNo", r.sequence_no);
    w.field("titleVi", r.title_vi);
    w.field("applicableTo", r.applicable_to);
    w.field("frequency", r.frequency);
    w.field("legalReferences", r.legal_references);
    w.field("formTemplate", r.form_template);
    w.field("recipient", r.recipient);
    w.field("retention", r.retention);
    w.field("notes", r.notes);
    w.field("weight", r.weight);
    w.field("riskCategory", r.risk_category);
    w.key("legalCitation");
    if (r.legal_citation)
        write_json(w, *r.legal_citation);
    else
        w.null();
    write_optional_list(w, "industryTags", r.industry_tags);
    w.end_object();
}

}  // namespace

void write_json(json::Writer& w, const LegalCitation& c) {
    w.begin_object();
    w.field("document", c.document);
    w.field("article", c.article);
    w.field("clause", c.clause);
    w.end_object();
}

std::string compact_text_list(const std::vector<std::string>& items) {
    json::Writer w;
    w.begin_array();
    for (const auto& item : items) w.string(item);
    w.end_array();
    return w.take();
}

void write_json(json::Writer& w, const ReportCatalog& doc) {
    w.begin_object();
    w.key("catalog");
    write_meta(w, doc.catalog);
    w.key("version");
    write_version(w, doc.version);
    w.key("categories");
    w.begin_array();
    for (const auto& c : doc.categories) write_category(w, c);
    w.end_array();
    w.key("reports");
    w.begin_array();
    for (const auto& r : doc.reports) write_report(w, r);
    w.end_array();
    w.end_object();
}

}  // namespace kestrova::library
