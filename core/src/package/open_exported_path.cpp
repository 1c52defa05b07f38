#include "package/open_exported_path.h"

#include <filesystem>

#include "evidence/evidence_open.h"

namespace kestrova::package {

Status open_exported_path(const Services& services, const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto status = path.empty() ? fs::file_status() : fs::status(path, ec);
    if (!fs::is_regular_file(status) && !fs::is_directory(status)) return error(evidence::kFileMissingOnDisk);
    return evidence::open_with_shell(services, path);
}

}  // namespace kestrova::package
