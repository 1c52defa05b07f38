// The LAW stage: resources derived from the stored requirements and template links.
#include <set>

#include "database/settings.h"
#include "json/reader.h"
#include "library/column_reader.h"
#include "library/legal_refs.h"
#include "library/unicode_case.h"
#include "templates/resource_seeding.h"
#include "templates/resource_store.h"
#include "templates/seed_support.h"
#include "templates/template_seeding.h"

namespace kestrova::templates {
namespace {

struct StoredRequirement {
    std::string stable_key;
    std::optional<std::string> legal_refs_json;
    std::optional<std::string> legal_citation_json;
    std::optional<std::string> form_template;
};

struct LawCandidate {
    std::string title;
    std::string reference;
};

// For each stable key the live requirement stored first, whatever its library.
Result<std::vector<StoredRequirement>> first_requirement_per_key(const db::Db& db) {
    auto stmt = db::Stmt::prepare(db,
                                  "SELECT stable_key, legal_refs_json, legal_citation_json, form_template "
                                  "FROM requirements WHERE rowid IN (SELECT MIN(rowid) FROM requirements "
                                  "WHERE is_deleted = 0 GROUP BY stable_key) ORDER BY rowid");
    if (!stmt) return stmt.take_error();
    std::vector<StoredRequirement> out;
    while (true) {
        auto row = stmt->step();
        if (!row) return row.take_error();
        if (!*row) return out;
        library::ColumnReader c(*stmt);
        StoredRequirement r{c.text(), c.opt_text(), c.opt_text(), c.opt_text()};
        KV_TRY(c.status());
        out.push_back(std::move(r));
    }
}

// A JSON array of texts; anything else gives none.
std::vector<std::string> reference_list(const std::optional<std::string>& text) {
    if (!text) return {};
    auto v = json::parse(*text);
    if (!v || !v->is_array()) return {};
    std::vector<std::string> refs;
    for (const auto& item : v->as_array()) {
        if (!item.is_string()) return {};
        refs.push_back(item.as_string());
    }
    return refs;
}

// The references (without Decree 06/2021 citations), then the citation's document,
// each legal document once.
std::vector<LawCandidate> law_candidates(const StoredRequirement& r) {
    std::vector<LawCandidate> out;
    std::set<std::string> codes;
    for (const auto& ref : reference_list(r.legal_refs_json)) {
        if (library::is_decree06_citation(ref)) continue;
        std::string code = law_code(ref);
        if (code.empty() || !codes.insert(code).second) continue;
        out.push_back({ref, ref});
    }
    if (!r.legal_citation_json) return out;
    auto citation = json::parse(*r.legal_citation_json);
    if (!citation) return out;
    const json::Value* document = citation->find("document");
    if (document == nullptr || !document->is_string()) return out;
    std::string code = law_code(document->as_string());
    if (code.empty() || !codes.insert(code).second) return out;
    std::string title = document->as_string();
    const json::Value* article = citation->find("article");
    if (article != nullptr && article->is_string()) title += " — Điều " + article->as_string();
    out.push_back({title, document->as_string()});
    return out;
}

Status seed_requirement(const db::Db& db, const Services& services, const StoredRequirement& r) {
    int64_t position = 0;
    for (const auto& c : law_candidates(r))
        KV_TRY(insert_resource(db, services, {r.stable_key, "LAW", c.title, c.reference, std::nullopt, position++}));
    if (r.form_template && !library::trim_unicode_space(*r.form_template).empty())
        KV_TRY(insert_resource_if_absent(db, services,
                                         {r.stable_key, "LINK", *r.form_template, r.form_template, std::nullopt, 200}));
    return {};
}

// One TEMPLATE resource per stable key and linked template, at its first position.
Status seed_template_resources(const db::Db& db, const Services& services) {
    auto stmt = db::Stmt::prepare(db,
                                  "SELECT r.stable_key, t.id, t.name_vi, t.code, MIN(rt.sort_order) "
                                  "FROM requirement_templates rt "
                                  "JOIN requirements r ON r.id = rt.requirement_id AND r.is_deleted = 0 "
                                  "JOIN templates t ON t.id = rt.template_id "
                                  "GROUP BY r.stable_key, t.id ORDER BY r.stable_key, MIN(rt.sort_order), t.id");
    if (!stmt) return stmt.take_error();
    while (true) {
        auto row = stmt->step();
        if (!row) return row.take_error();
        if (!*row) return {};
        library::ColumnReader c(*stmt);
        std::string key = c.text();
        std::string id = c.text();
        std::string name = c.text();
        std::string code = c.text();
        int64_t position = c.integer();
        KV_TRY(c.status());
        KV_TRY(insert_resource_if_absent(db, services, {key, "TEMPLATE", name, code, id, position}));
    }
}

}  // namespace

Status seed_law_resources(const db::Db& db, const Services& services) {
    auto seeded = marker_is_set(db, database::settings::kRequirementResourcesSeeded);
    if (!seeded) return seeded.take_error();
    if (*seeded) return {};
    KV_TRY(seed_official_templates(db, services));
    KV_TRY(seed_audit_template_links(db));

    auto tx = db::Tx::begin(db);
    if (!tx) return tx.take_error();
    KV_TRY(run_statement(db, "DELETE FROM requirement_resources"));
    auto requirements = first_requirement_per_key(db);
    if (!requirements) return requirements.take_error();
    for (const auto& r : *requirements) KV_TRY(seed_requirement(db, services, r));
    KV_TRY(seed_template_resources(db, services));
    KV_TRY(database::set_setting(db, database::settings::kRequirementResourcesSeeded, "1"));
    return tx->commit();
}

}  // namespace kestrova::templates
