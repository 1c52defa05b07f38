#pragma once
// The data folder's database as the program uses it: a restore cut short settled first,
// then database::open_database with
// the data steps of the folders that own the rows they fill, in the order they run:
// the evidence names, then the construction register.
#include "base/services.h"
#include "database/sqlite.h"

namespace kestrova::commands {

Result<db::Db> open_store(const Services& services);

}  // namespace kestrova::commands
