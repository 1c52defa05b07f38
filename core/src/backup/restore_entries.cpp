#include "backup/restore_entries.h"

#include <algorithm>

#include "backup/data_folders.h"
#include "base/entry_name.h"

namespace kestrova::backup {
namespace {

bool is_taken(const std::vector<std::string>& parts) {
    if (parts.size() == 1) return parts[0] == "data.db";
    return std::find(kBackedUpFolders.begin(), kBackedUpFolders.end(), parts[0]) != kBackedUpFolders.end();
}

}  // namespace

std::vector<TakenEntry> taken_entries(const SafeUnzip& zip) {
    std::vector<TakenEntry> taken;
    for (const auto& entry : zip.entries()) {
        if (entry.is_folder || entry.is_link) continue;
        auto parts = entry_name_parts(entry.name);
        if (parts && is_taken(*parts)) taken.push_back(TakenEntry{&entry, std::move(*parts)});
    }
    return taken;
}

bool is_database_entry(const TakenEntry& taken) { return taken.parts.size() == 1; }

}  // namespace kestrova::backup
