#pragma once
// Storing a change of one item: its row change and its history row in one transaction
// (a savepoint of the caller's, when one is open), whose last step marks the item's file
// change ready (database/file_change.h). The caller finishes the file change once the
// transaction has committed.
#include <functional>

#include "base/result.h"
#include "base/services.h"
#include "database/file_change.h"
#include "database/sqlite.h"
#include "evidence/evidence_store.h"

namespace kestrova::evidence {

// `files` is none when the change touches no file.
Status store_evidence_change(const db::Db& conn, const Services& services, const std::function<Status()>& change_row,
                             const AuditRecord& history, database::FileChange* files);

}  // namespace kestrova::evidence
