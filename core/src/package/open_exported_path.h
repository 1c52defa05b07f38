#pragma once
// Opening a file that an export wrote, or its folder, with the desktop's default program.
#include <string>

#include "base/result.h"
#include "base/services.h"

namespace kestrova::package {

// Only an existing regular file or folder is handed to the opener, as one absolute path,
// so that no address or scheme and no option reaches it; anything else is refused with
// "File không tồn tại trên đĩa.". The opener is started and not waited for.
Status open_exported_path(const Services& services, const std::string& path);

}  // namespace kestrova::package
