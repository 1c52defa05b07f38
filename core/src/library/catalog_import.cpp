#include "library/catalog_import.h"

#include <sqlite3.h>

#include <unordered_set>

#include "json/record_writer.h"
#include "library/legal_refs.h"
#include "library/regulation_links.h"

namespace kestrova::library {
namespace {

using ModuleIds = std::unordered_map<std::string, std::string>;

// Module ids by code: the library's existing modules, then the catalog's
// categories (a later category of the same code takes its requirements).
Result<ModuleIds> write_modules(const db::Db& db, const Services& services, std::string_view library_id,
                                const ReportCatalog& doc) {
    ModuleIds ids;
    auto existing = db::Stmt::prepare(db, "SELECT code, id FROM library_modules WHERE library_id = ?1 ORDER BY rowid");
    if (!existing) return existing.take_error();
    existing->bind(1, library_id);
    while (true) {
        auto row = existing->step();
        if (!row) return row.take_error();
        if (!*row) break;
        auto code = existing->text(0);
        if (!code) return code.take_error();
        auto id = existing->text(1);
        if (!id) return id.take_error();
        ids[*code] = *id;
    }
    std::unordered_set<std::string> reused;
    for (const auto& [code, id] : ids) reused.insert(code);

    auto insert = db::Stmt::prepare(db,
                                    "INSERT INTO library_modules (id, library_id, code, name_vi, name_en, sheet_name, "
                                    "sort_order) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    if (!insert) return insert.take_error();
    for (const auto& c : doc.categories) {
        if (reused.count(c.code) != 0) continue;
        std::string id = services.new_id();
        sqlite3_reset(insert->handle());
        insert->bind(1, id).bind(2, library_id).bind(3, c.code).bind(4, c.name_vi).bind(5, c.name_en);
        insert->bind(6, c.sheet_name).bind(7, c.sort_order);
        auto ran = insert->run();
        if (!ran) return ran.take_error();
        ids[c.code] = std::move(id);
    }
    return ids;
}

// Links the citation's document and every kept reference longer than 4 bytes
// that is no Decree 06/2021 citation; failures are ignored.
void link_report(RegulationLinker& linker, const std::string& requirement_id, const CatalogReport& r,
                 const std::vector<std::string>& kept_refs) {
    if (r.legal_citation && r.legal_citation->document)
        (void)linker.link(requirement_id, *r.legal_citation->document, r.legal_citation);
    for (const auto& ref : kept_refs) {
        std::string code = reference_link_code(ref);
        if (code.size() > 4 && !is_decree06_citation(code)) (void)linker.link(requirement_id, code, r.legal_citation);
    }
}

}  // namespace

Status import_catalog_into_library(const db::Db& db, const Services& services, std::string_view library_id,
                                   const ReportCatalog& doc, const ImportOptions& options) {
    auto modules = write_modules(db, services, library_id, doc);
    if (!modules) return modules.take_error();

    auto insert = db::Stmt::prepare(
        db,
        "INSERT INTO requirements (id, library_id, module_id, stable_key, parent_requirement_id, title_vi, "
        "category_code, sheet_name, section_type, sequence_no, applicable_to, frequency, legal_refs_json, "
        "legal_citation_json, form_template, recipient, retention, notes, weight, risk_category, industry_tags_json, "
        "sop_ref, is_custom, is_deleted, is_locked, is_overridden, sort_order) "
        "VALUES (?1, ?2, ?3, ?4, NULL, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, "
        "NULL, 0, 0, ?21, 0, ?9) ON CONFLICT(library_id, stable_key) DO NOTHING");
    if (!insert) return insert.take_error();
    auto linker = RegulationLinker::prepare(db, services);
    if (!linker) return linker.take_error();

    std::unordered_set<std::string_view> seen;
    int64_t position = 0;
    for (const auto& r : doc.reports) {
        ++position;
        if (!seen.insert(r.stable_key).second) continue;
        std::string id;
        if (options.kept_ids != nullptr) {
            if (auto kept = options.kept_ids->find(r.stable_key); kept != options.kept_ids->end()) id = kept->second;
        }
        if (id.empty()) id = services.new_id();
        std::optional<std::string> module_id;
        if (auto m = modules->find(r.category_code); m != modules->end()) module_id = m->second;
        int64_t sequence = r.sequence_no.value_or(position);
        std::vector<std::string> kept_refs = drop_decree06_references(r.legal_references);
        std::optional<std::string> citation_json;
        if (r.legal_citation) citation_json = json::compact(*r.legal_citation);
        std::optional<std::string> tags_json;
        if (r.industry_tags) tags_json = json::compact_list(*r.industry_tags);

        sqlite3_reset(insert->handle());
        insert->bind(1, id).bind(2, library_id).bind(3, module_id).bind(4, r.stable_key).bind(5, r.title_vi);
        insert->bind(6, r.category_code).bind(7, r.sheet_name).bind(8, r.section_type).bind(9, sequence);
        insert->bind(10, r.applicable_to).bind(11, r.frequency).bind(12, json::compact_list(kept_refs));
        insert->bind(13, citation_json).bind(14, r.form_template).bind(15, r.recipient).bind(16, r.retention);
        insert->bind(17, r.notes).bind(18, r.weight).bind(19, r.risk_category).bind(20, tags_json);
        insert->bind(21, options.locked);
        auto changed = insert->run();
        if (!changed) return changed.take_error();
        // A stable key the library already held kept its row: nothing new to link.
        if (*changed == 0) continue;
        link_report(*linker, id, r, kept_refs);
    }
    return {};
}

}  // namespace kestrova::library
