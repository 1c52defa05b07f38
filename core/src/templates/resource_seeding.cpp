#include "templates/resource_seeding.h"

namespace kestrova::templates {

Status ensure_requirement_resources(const db::Db& db, const Services& services) {
    KV_TRY(seed_law_resources(db, services));
    KV_TRY(seed_knowledge_resources(db, services));
    return seed_cross_link_resources(db, services);
}

}  // namespace kestrova::templates
