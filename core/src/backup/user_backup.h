#pragma once
// The backup that the user asks for, written where the user chose.
#include <filesystem>

#include "base/result.h"
#include "base/services.h"

namespace kestrova::backup {

// Writes the backup archive at `destination`, whose folder must exist; data.db and the
// folders the program keeps are refused as destinations, the backups folder is not.
Status create_user_backup(const Services& services, const std::filesystem::path& destination);

}  // namespace kestrova::backup
