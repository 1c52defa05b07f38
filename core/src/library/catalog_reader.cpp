#include "library/catalog_reader.h"

#include <algorithm>
#include <array>

#include "commands/args.h"
#include "json/reader.h"
#include "library/repeated_members.h"

namespace kestrova::library {
namespace {

using json::Value;
using Repeats = std::vector<RepeatedMember>;

Error fault_at(const std::string& what, json::Position p) { return error(what + json::at_position(p)); }

Error invalid_type(const Value& v, std::string_view expected) {
    return fault_at("invalid type: " + commands::describe_unexpected(v) + ", expected " + std::string(expected),
                    v.position());
}

// The members of one record, found by name in an object (any order, unknown
// ones skipped) or by position in an array that holds exactly the record's members.
template <size_t N>
class Members {
public:
    static Result<Members> of(const Repeats& repeats, const Value& v, std::string_view record,
                              const std::array<std::string_view, N>& names) {
        Members m(v, names);
        if (v.is_array()) {
            const auto& items = v.as_array();
            if (items.size() < N)
                return fault_at("invalid length " + std::to_string(items.size()) + ", expected struct " +
                                    std::string(record) + " with " + std::to_string(N) + " elements",
                                v.position());
            if (items.size() > N)
                return fault_at("invalid length " + std::to_string(items.size()) + ", expected fewer elements in array",
                                v.position());
            for (size_t i = 0; i < N; ++i) m.found_[i] = &items[i];
            return m;
        }
        if (!v.is_object()) return invalid_type(v, "struct " + std::string(record));
        for (const auto& [key, member] : v.as_object())
            for (size_t i = 0; i < N; ++i)
                if (names[i] == key) {
                    m.found_[i] = &member;
                    break;
                }
        for (const auto& r : repeats) {
            bool this_object = r.object_end.line == v.position().line && r.object_end.column == v.position().column;
            if (this_object && std::find(names.begin(), names.end(), r.name) != names.end())
                return fault_at("duplicate field `" + r.name + "`", r.at);
        }
        return m;
    }

    Result<std::string> text(size_t i) const {
        auto v = required(i, "a string");
        if (!v) return v.take_error();
        if (!(*v)->is_string()) return invalid_type(**v, "a string");
        return (*v)->as_string();
    }
    Result<std::optional<std::string>> opt_text(size_t i) const {
        if (absent(i)) return std::optional<std::string>{};
        if (!found_[i]->is_string()) return invalid_type(*found_[i], "a string");
        return std::optional<std::string>(found_[i]->as_string());
    }
    Result<int64_t> integer(size_t i) const {
        auto v = required(i, "i64");
        if (!v) return v.take_error();
        return read_integer(**v);
    }
    Result<std::optional<int64_t>> opt_integer(size_t i) const {
        if (absent(i)) return std::optional<int64_t>{};
        auto n = read_integer(*found_[i]);
        if (!n) return n.take_error();
        return std::optional<int64_t>(*n);
    }
    Result<std::vector<std::string>> text_list(size_t i) const {
        auto v = required(i, "a sequence");
        if (!v) return v.take_error();
        return read_text_list(**v);
    }
    Result<std::optional<std::vector<std::string>>> opt_text_list(size_t i) const {
        if (absent(i)) return std::optional<std::vector<std::string>>{};
        auto list = read_text_list(*found_[i]);
        if (!list) return list.take_error();
        return std::optional<std::vector<std::string>>(std::move(*list));
    }
    // A required member; refused when absent, or when null with what was `expected`.
    Result<const Value*> required(size_t i, std::string_view expected) const {
        if (found_[i] == nullptr) return fault_at("missing field `" + std::string(names_[i]) + "`", whole_.position());
        if (found_[i]->is_null()) return invalid_type(*found_[i], expected);
        return found_[i];
    }
    bool absent(size_t i) const { return found_[i] == nullptr || found_[i]->is_null(); }
    const Value* member(size_t i) const { return found_[i]; }

private:
    Members(const Value& whole, const std::array<std::string_view, N>& names) : whole_(whole), names_(names) {}

    static Result<int64_t> read_integer(const Value& v) {
        if (v.is_int()) return v.as_int();
        if (v.is_uint())
            return fault_at("invalid value: integer `" + std::to_string(v.as_uint()) + "`, expected i64", v.position());
        return invalid_type(v, "i64");
    }
    static Result<std::vector<std::string>> read_text_list(const Value& v) {
        if (!v.is_array()) return invalid_type(v, "a sequence");
        std::vector<std::string> out;
        out.reserve(v.as_array().size());
        for (const auto& item : v.as_array()) {
            if (!item.is_string()) return invalid_type(item, "a string");
            out.push_back(item.as_string());
        }
        return out;
    }

    const Value& whole_;
    const std::array<std::string_view, N>& names_;
    std::array<const Value*, N> found_{};
};

constexpr std::array<std::string_view, 3> kCitationMembers{"document", "article", "clause"};
constexpr std::array<std::string_view, 5> kMetaMembers{"code", "frameworkId", "nameVi", "nameEn", "publisher"};
constexpr std::array<std::string_view, 3> kVersionMembers{"versionLabel", "status", "reportCount"};
constexpr std::array<std::string_view, 5> kCategoryMembers{"code", "nameVi", "nameEn", "sheetName", "sortOrder"};
constexpr std::array<std::string_view, 17> kReportMembers{
    "stableKey",    "categoryCode", "sheetName",       "sectionType",   "sequenceNo",  "titleVi",
    "applicableTo", "frequency",    "legalReferences", "formTemplate",  "recipient",   "retention",
    "notes",        "weight",       "riskCategory",    "legalCitation", "industryTags"};
constexpr std::array<std::string_view, 4> kDocumentMembers{"catalog", "version", "categories", "reports"};

// Assigns a member read by `read` to `target`, or returns its refusal.
#define KV_READ(target, read)                        \
    do {                                             \
        auto kv_read_ = (read);                      \
        if (!kv_read_) return kv_read_.take_error(); \
        target = std::move(*kv_read_);               \
    } while (0)

Result<LegalCitation> read_citation(const Repeats& rep, const Value& v) {
    auto m = Members<3>::of(rep, v, "LegalCitationJson", kCitationMembers);
    if (!m) return m.take_error();
    LegalCitation c;
    KV_READ(c.document, m->opt_text(0));
    KV_READ(c.article, m->opt_text(1));
    KV_READ(c.clause, m->opt_text(2));
    return c;
}

Result<CatalogMeta> read_meta(const Repeats& rep, const Value& v) {
    auto m = Members<5>::of(rep, v, "CatalogMetaJson", kMetaMembers);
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
    auto m = Members<3>::of(rep, v, "CatalogVersionJson", kVersionMembers);
    if (!m) return m.take_error();
    CatalogVersion version;
    KV_READ(version.version_label, m->text(0));
    KV_READ(version.status, m->text(1));
    KV_READ(version.report_count, m->integer(2));
    return version;
}

Result<CatalogCategory> read_category(const Repeats& rep, const Value& v) {
    auto m = Members<5>::of(rep, v, "CatalogCategoryJson", kCategoryMembers);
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
    auto m = Members<17>::of(rep, v, "CatalogReportJson", kReportMembers);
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
    if (!v.is_array()) return invalid_type(v, "a sequence");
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
    auto m = Members<4>::of(rep, v, "ReportCatalogJson", kDocumentMembers);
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

#undef KV_READ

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
