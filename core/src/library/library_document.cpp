#include "library/library_document.h"

#include "json/record_writer.h"
#include "library/library_store.h"

namespace kestrova::library {
namespace {

std::string catalog_code(const std::optional<std::string>& framework) {
    if (framework == "ZEL_AUDIT") return "VN-ZEL-AUDIT-2026";
    if (framework == "ZEL_VN_AUDIT") return "VN-ZEL-VN-AUDIT-2026";
    if (framework == "LABOR_ETHIC") return "VN-LABOR-ETHIC-2026";
    return "VN-COMPLIANCE-LIB";
}

CatalogReport report_of(Requirement r) {
    CatalogReport out;
    out.stable_key = std::move(r.stable_key);
    out.category_code = std::move(r.category_code);
    out.sheet_name = r.sheet_name.value_or("");
    out.section_type = r.section_type.value_or("RECORD");
    out.sequence_no = r.sequence_no.value_or(r.sort_order);
    out.title_vi = std::move(r.title_vi);
    out.applicable_to = std::move(r.applicable_to);
    out.frequency = std::move(r.frequency);
    out.legal_references = std::move(r.legal_references);
    out.form_template = std::move(r.form_template);
    out.recipient = std::move(r.recipient);
    out.retention = std::move(r.retention);
    out.notes = std::move(r.notes);
    out.weight = r.weight;
    out.risk_category = std::move(r.risk_category);
    out.legal_citation = std::move(r.legal_citation);
    return out;
}

}  // namespace

Result<ReportCatalog> library_to_catalog(const db::Db& db, std::string_view library_id) {
    auto library = get_library(db, library_id);
    if (!library) return library.take_error();
    if (!*library) return error("Không tìm thấy thư viện.");
    auto framework = library_framework(db, library_id);
    if (!framework) return framework.take_error();
    auto modules = list_module_rows(db, library_id);
    if (!modules) return modules.take_error();
    auto requirements = list_requirement_rows(db, library_id, false);
    if (!requirements) return requirements.take_error();

    ReportCatalog doc;
    doc.catalog =
        CatalogMeta{catalog_code(*framework), *framework, (*library)->name, "Compliance Library", "Brellum / Ostrel"};
    doc.version =
        CatalogVersion{(*library)->version_label.value_or("1.0"), "ACTIVE", static_cast<int64_t>(requirements->size())};
    for (auto& m : *modules)
        doc.categories.push_back(CatalogCategory{std::move(m.code), std::move(m.name_vi), m.name_en.value_or(""),
                                                 m.sheet_name.value_or(""), m.sort_order});
    doc.reports.reserve(requirements->size());
    for (auto& r : *requirements) doc.reports.push_back(report_of(std::move(r)));
    return doc;
}

Result<std::string> library_to_catalog_json(const db::Db& db, std::string_view library_id) {
    auto doc = library_to_catalog(db, library_id);
    if (!doc) return doc.take_error();
    return json::compact(*doc);
}

}  // namespace kestrova::library
