#include "library/catalog_reader.h"

#include "json/reader.h"
#include "library/member_reader.h"
#include "library/repeated_members.h"

namespace kestrova::library {
namespace {

using json::Value;
using Repeats = std::vector<RepeatedMember>;

constexpr MemberSpec kCitationMembers[]{{"document"}, {"article"}, {"clause"}};
constexpr MemberSpec kMetaMembers[]{{"code"}, {"frameworkId"}, {"nameVi"}, {"nameEn"}, {"publisher"}};
constexpr MemberSpec kVersionMembers[]{{"versionLabel"}, {"status"}, {"reportCount"}};
constexpr MemberSpec kCategoryMembers[]{{"code"}, {"nameVi"}, {"nameEn"}, {"sheetName"}, {"sortOrder"}};
constexpr MemberSpec kReportMembers[]{
    {"stableKey"},    {"categoryCode"}, {"sheetName"},       {"sectionType"},   {"sequenceNo"},  {"titleVi"},
    {"applicableTo"}, {"frequency"},    {"legalReferences"}, {"formTemplate"},  {"recipient"},   {"retention"},
    {"notes"},        {"weight"},       {"riskCategory"},    {"legalCitation"}, {"industryTags"}};
constexpr MemberSpec kDocumentMembers[]{{"catalog"}, {"version"}, {"categories"}, {"reports"}};

Result<LegalCitation> read_citation(const Repeats& rep, const Value& v) {
    auto m = MemberReader::of(rep, v, "LegalCitationJson", kCitationMembers);
    if (!m) return m.take_error();
    LegalCitation c;
    KV_READ(c.document, m->opt_text(0));
    KV_READ(c.article, m->opt_text(1));
    KV_READ(c.clause, m->opt_text(2));
    return c;
}

Result<CatalogMeta> read_meta(const Repeats& rep, const Value& v) {
    auto m = MemberReader::of(rep, v, "CatalogMetaJson", kMetaMembers);
    if (!m) return m.take_error();
    CatalogMeta meta;
    KV_READ(meta.code, m->text(0));
    KV_READ(meta.framework_id, m->opt_text(1));
    KV_READ(meta.name_vi, m->text(2));
    KV_READ(meta.name_en, m->text(3));
    KV_READ(meta.publisher, m->text(4));
    return meta;
}

Result<CatalogVersion> read_version(const Repeats& rep, const Value& v) {
    auto m = MemberReader::of(rep, v, "CatalogVersionJson", kVersionMembers);
    if (!m) return m.take_error();
    CatalogVersion version;
    KV_READ(version.version_label, m->text(0));
    KV_READ(version.status, m->text(1));
    KV_READ(version.report_count, m->integer(2));
    return version;
}

Result<CatalogCategory> read_category(const Repeats& rep, const Value& v) {
    auto m = MemberReader::of(rep, v, "CatalogCategoryJson", kCategoryMembers);
    if (!m) return m.take_error();
    CatalogCategory c;
    KV_READ(c.code, m->text(0));
    KV_READ(c.name_vi, m->text(1));
    KV_READ(c.name_en, m->text(2));
    KV_READ(c.sheet_name, m->text(3));
    KV_READ(c.sort_order, m->integer(4));
    return c;
}

Result<CatalogReport> read_report(const Repeats& rep, const Value& v) {
    auto m = MemberReader::of(rep, v, "CatalogReportJson", kReportMembers);
    if (!m) return m.take_error();
    CatalogReport r;
    KV_READ(r.stable_key, m->text(0));
    KV_READ(r.category_code, m->text(1));
    KV_READ(r.sheet_name, m->text(2));
    KV_READ(r.section_type, m->text(3));
    KV_READ(r.sequence_no, m->opt_integer(4));
    KV_READ(r.title_vi, m->text(5));
    KV_READ(r.applicable_to, m->opt_text(6));
    KV_READ(r.frequency, m->opt_text(7));
    KV_READ(r.legal_references, m->text_list(8));
    KV_READ(r.form_template, m->opt_text(9));
    KV_READ(r.recipient, m->opt_text(10));
    KV_READ(r.retention, m->opt_text(11));
    KV_READ(r.notes, m->opt_text(12));
    KV_READ(r.weight, m->opt_integer(13));
    KV_READ(r.risk_category, m->opt_text(14));
    if (!m->absent(15)) KV_READ(r.legal_citation, read_citation(rep, *m->member(15)));
    KV_READ(r.industry_tags, m->opt_text_list(16));
    return r;
}

template <typename T>
Result<std::vector<T>> read_list(const Repeats& rep, const Value& v,
                                 Result<T> (*read_item)(const Repeats&, const Value&)) {
    if (!v.is_array()) return invalid_type_at(v, "a sequence");
    std::vector<T> out;
    out.reserve(v.as_array().size());
    for (const auto& item : v.as_array()) {
        auto r = read_item(rep, item);
        if (!r) return r.take_error();
        out.push_back(std::move(*r));
    }
    return out;
}

Result<ReportCatalog> read_document(const Repeats& rep, const Value& v) {
    auto m = MemberReader::of(rep, v, "ReportCatalogJson", kDocumentMembers);
    if (!m) return m.take_error();
    ReportCatalog doc;
    auto catalog = m->required(0, "struct CatalogMetaJson");
    if (!catalog) return catalog.take_error();
    KV_READ(doc.catalog, read_meta(rep, **catalog));
    auto version = m->required(1, "struct CatalogVersionJson");
    if (!version) return version.take_error();
    KV_READ(doc.version, read_version(rep, **version));
    auto categories = m->required(2, "a sequence");
    if (!categories) return categories.take_error();
    KV_READ(doc.categories, read_list(rep, **categories, read_category));
    auto reports = m->required(3, "a sequence");
    if (!reports) return reports.take_error();
    KV_READ(doc.reports, read_list(rep, **reports, read_report));
    return doc;
}

}  // namespace

Result<ReportCatalog> parse_report_catalog(std::string_view text) {
    auto v = json::parse(text);
    if (!v) return v.take_error();
    return read_document(repeated_members(text), *v);
}

std::vector<std::string> parse_string_list_json(const std::optional<std::string>& text) {
    if (!text) return {};
    auto v = json::parse(*text);
    if (!v || !v->is_array()) return {};
    std::vector<std::string> out;
    for (const auto& item : v->as_array()) {
        if (!item.is_string()) return {};
        out.push_back(item.as_string());
    }
    return out;
}

std::optional<LegalCitation> parse_legal_citation_json(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    auto v = json::parse(*text);
    if (!v) return std::nullopt;
    auto citation = read_citation(repeated_members(*text), *v);
    if (!citation) return std::nullopt;
    return std::move(*citation);
}

}  // namespace kestrova::library
