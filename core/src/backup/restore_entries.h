#pragma once
// What a restore takes of an archive: data.db and the files below the backed-up folders.
// Folder entries, symbolic links, names that would leave the data folder and any other
// name are passed over.
#include <string>
#include <vector>

#include "base/safe_unzip.h"

namespace kestrova::backup {

struct TakenEntry {
    const SafeEntry* entry;
    std::vector<std::string> parts;  // the path below the data folder
};

// In archive order.
std::vector<TakenEntry> taken_entries(const SafeUnzip& zip);

bool is_database_entry(const TakenEntry& taken);

}  // namespace kestrova::backup
