#pragma once
#include "database/sqlite.h"
#include "base/services.h"

namespace kestrova::database {

// Opens data.db in the application data folder (creating the folder), sets the
// busy timeout, WAL and foreign keys, and brings the schema up to date.
Result<db::Db> open_database(const Services& services);

}  // namespace kestrova::database
