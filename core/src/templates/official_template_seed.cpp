#include <map>

#include "database/clock.h"
#include "database/settings.h"
#include "templates/seed_support.h"
#include "templates/template_paths.h"
#include "templates/template_seed_data.h"
#include "templates/template_seeding.h"
#include "templates/template_store.h"

namespace kestrova::templates {
namespace {

using IdsByCode = std::map<std::string_view, std::string>;

Status insert_reference_row(const db::Db& db, const ReferenceTemplate& t, const std::string& id,
                            const std::string& now) {
    auto stmt = db::Stmt::prepare(db,
                                  "INSERT INTO templates (id, code, name_vi, name_en, category, description, "
                                  "template_level, template_type, language, version_label, file_path, preview_path, "
                                  "library_id, owner_company_id, replaces_code, is_locked, created_at, updated_at) "
                                  "VALUES (?1, ?2, ?3, NULL, ?4, NULL, ?5, ?6, 'vi', '1.0', ?7, NULL, NULL, NULL, "
                                  "NULL, 1, ?8, ?8)");
    if (!stmt) return stmt.take_error();
    stmt->bind(1, id)
        .bind(2, t.code)
        .bind(3, t.name_vi)
        .bind(4, t.category)
        .bind(5, t.template_level)
        .bind(6, t.template_type)
        .bind(7, t.relative_path)
        .bind(8, now);
    auto ran = stmt->run();
    if (!ran) return ran.take_error();
    return {};
}

Status link_reference_templates(const db::Db& db, const std::string& library_id, const IdsByCode& ids) {
    for (const auto& link : reference_template_links()) {
        auto requirement = find_live_requirement(db, library_id, link.stable_key);
        if (!requirement) return requirement.take_error();
        if (!*requirement) continue;
        int64_t position = 0;
        for (auto code : link.codes) {
            ++position;
            auto id = ids.find(code);
            if (id != ids.end()) KV_TRY(insert_seed_link(db, **requirement, id->second, position));
        }
    }
    return {};
}

}  // namespace

Status seed_official_templates(const db::Db& db, const Services& services) {
    auto seeded = marker_is_set(db, database::settings::kOfficialTemplatesSeeded);
    if (!seeded) return seeded.take_error();
    if (*seeded) return {};
    auto library = database::get_setting(db, database::settings::kOfficialLibraryId);
    if (!library) return library.take_error();
    if (!*library) return {};

    for (const auto& t : reference_templates())
        KV_TRY(write_text_file(official_templates_dir(services) / t.relative_path, t.content));

    std::string now = database::now_rfc3339(services.now());
    auto tx = db::Tx::begin(db);
    if (!tx) return tx.take_error();
    IdsByCode ids;
    for (const auto& t : reference_templates()) {
        std::string id = services.new_id();
        KV_TRY(insert_reference_row(db, t, id, now));
        ids[t.code] = id;
    }
    KV_TRY(link_reference_templates(db, **library, ids));
    KV_TRY(write_marker(db, database::settings::kOfficialTemplatesSeeded));
    return tx->commit();
}

}  // namespace kestrova::templates
