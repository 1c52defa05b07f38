#pragma once
// Where a package may be written: anywhere the user chose but inside the
// application data folder. The archive is built under a temporary name beside
// the destination and renamed over it only once it is complete.
#include <filesystem>
#include <functional>

#include "base/result.h"
#include "base/services.h"

namespace kestrova::package {

// Refuses a destination inside the data folder (after resolving ".." and links).
Status check_export_destination(const Services& services, const std::filesystem::path& destination);

// Checks the destination, then lets `write` fill a temporary file that replaces
// the destination on success; on failure nothing changes at the destination.
Status write_export_file(const Services& services, const std::filesystem::path& destination,
                         const std::function<Status(const std::filesystem::path& temporary)>& write);

}  // namespace kestrova::package
