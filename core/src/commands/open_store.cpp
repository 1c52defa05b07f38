#include "commands/open_store.h"

#include "assessment/construction_backfill.h"
#include "backup/interrupted_restore.h"
#include "database/open_database.h"
#include "evidence/evidence_name_fill.h"

namespace kestrova::commands {
namespace {

constexpr database::DataStep kDataSteps[] = {evidence::kEvidenceNameFill, assessment::kConstructionBackfill};

}  // namespace

Result<db::Db> open_store(const Services& services) {
    // A restore that a kill cut short is finished or undone before the database is read.
    KV_TRY(backup::finish_interrupted_restore(services.app_data_dir()));
    return database::open_database(services, kDataSteps);
}

}  // namespace kestrova::commands
