#pragma once
// The catalog document: a header, a version block, categories and reports
// (the requirements), members in the order the writer emits them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrova::library {

struct LegalCitation {
    std::optional<std::string> document;
    std::optional<std::string> article;
    std::optional<std::string> clause;
    friend bool operator==(const LegalCitation&, const LegalCitation&) = default;
};

struct CatalogMeta {
    std::string code;
    std::optional<std::string> framework_id;
    std::string name_vi;
    std::string name_en;
    std::string publisher;
    friend bool operator==(const CatalogMeta&, const CatalogMeta&) = default;
};

struct CatalogVersion {
    std::string version_label;
    std::string status;
    int64_t report_count = 0;
    friend bool operator==(const CatalogVersion&, const CatalogVersion&) = default;
};

struct CatalogCategory {
    std::string code;
    std::string name_vi;
    std::string name_en;
    std::string sheet_name;
    int64_t sort_order = 0;
    friend bool operator==(const CatalogCategory&, const CatalogCategory&) = default;
};

struct CatalogReport {
    std::string stable_key;
    std::string category_code;
    std::string sheet_name;
    std::string section_type;
    std::optional<int64_t> sequence_no;
    std::string title_vi;
    std::optional<std::string> applicable_to;
    std::optional<std::string> frequency;
    std::vector<std::string> legal_references;
    std::optional<std::string> form_template;
    std::optional<std::string> recipient;
    std::optional<std::string> retention;
    std::optional<std::string> notes;
    std::optional<int64_t> weight;
    std::optional<std::string> risk_category;
    std::optional<LegalCitation> legal_citation;
    std::optional<std::vector<std::string>> industry_tags;
    friend bool operator==(const CatalogReport&, const CatalogReport&) = default;
};

struct ReportCatalog {
    CatalogMeta catalog;
    CatalogVersion version;
    std::vector<CatalogCategory> categories;
    std::vector<CatalogReport> reports;
    friend bool operator==(const ReportCatalog&, const ReportCatalog&) = default;
};

// The framework a catalog builds a library for: its frameworkId, "VN_LAW" when it has none.
inline std::string catalog_framework(const ReportCatalog& c) { return c.catalog.framework_id.value_or("VN_LAW"); }

}  // namespace kestrova::library
