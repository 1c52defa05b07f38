#pragma once
#include <span>

#include "base/services.h"
#include "database/data_step.h"
#include "database/sqlite.h"

namespace kestrova::database {

// Opens data.db in the application data folder (creating the folder); a swap of files
// that a kill cut short is the caller's to settle first. Sets the busy timeout, WAL and
// foreign keys, brings the schema up to date, runs the data steps that are due, in
// order, and finishes the file moves that a crash left pending. A file that an earlier
// open marked up to date, with no data step due and nothing else left to do, costs one
// read transaction and is not written.
Result<db::Db> open_database(const Services& services, std::span<const DataStep> data_steps);

}  // namespace kestrova::database
