#pragma once
// Fills the requirement resources in three stages, each under its own marker: the
// LAW stage (legal references, form references and linked templates of the stored
// requirements), the knowledge stage and the cross-link stage. Each stage's
// writes and its marker are committed together.
#include "database/sqlite.h"
#include "base/result.h"
#include "base/services.h"

namespace kestrova::templates {

Status ensure_requirement_resources(const db::Db& db, const Services& services);

// The stages, in the order ensure_requirement_resources runs them.
Status seed_law_resources(const db::Db& db, const Services& services);
Status seed_knowledge_resources(const db::Db& db, const Services& services);
Status seed_cross_link_resources(const db::Db& db, const Services& services);

}  // namespace kestrova::templates
