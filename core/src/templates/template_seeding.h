#pragma once
// The one-time template seeds, each under its own settings marker. A seed whose
// library is not yet known does nothing and leaves its marker unset.
#include "database/sqlite.h"
#include "base/result.h"
#include "base/services.h"

namespace kestrova::templates {

// The three reference templates: their files in the official folder, their rows,
// and their links to two requirements of the official VN_LAW library. The rows,
// links and marker are written together, so a failed run leaves no rows behind.
Status seed_official_templates(const db::Db& db, const Services& services);

// Links requirements of the official ZEL_AUDIT library to official templates by code.
Status seed_audit_template_links(const db::Db& db);

}  // namespace kestrova::templates
