// The knowledge stage: the built-in SOP, GUIDE and FAQ entries, put back whenever
// missing; the first run removes the knowledge kinds stored before.
#include "database/settings.h"
#include "templates/resource_seed_data.h"
#include "templates/resource_seeding.h"
#include "templates/resource_store.h"
#include "templates/seed_support.h"

namespace kestrova::templates {

Status seed_knowledge_resources(const db::Db& db, const Services& services) {
    auto seeded = marker_is_set(db, database::settings::kKnowledgeResourcesSeeded);
    if (!seeded) return seeded.take_error();
    auto tx = db::Tx::begin(db);
    if (!tx) return tx.take_error();
    if (!*seeded) {
        KV_TRY(run_statement(db, "DELETE FROM requirement_resources WHERE kind IN ('SOP', 'GUIDE', 'FAQ', 'EXAMPLE')"));
    }
    for (const auto& e : knowledge_entries())
        KV_TRY(insert_resource_if_absent(
            db, services, {e.stable_key, e.kind, e.title_vi, std::string(e.ref_code), std::nullopt, e.sort_order}));
    if (!*seeded) KV_TRY(database::set_setting(db, database::settings::kKnowledgeResourcesSeeded, "1"));
    return tx->commit();
}

}  // namespace kestrova::templates
