#include "pack/catalog_folder.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "base/utf8_lossy.h"

namespace kestrova::pack {

std::filesystem::path catalog_dir(const Services& services) { return services.app_data_dir() / kCatalogFolder; }

bool is_utf8(std::string_view bytes) { return utf8_lossy(bytes) == bytes; }

Result<std::optional<std::string>> load_catalog_file(const Services& services, std::string_view name) {
    auto path = catalog_dir(services) / std::string(name);
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return std::optional<std::string>{};
    if (std::filesystem::is_directory(status)) return error(std::strerror(EISDIR));
    std::ifstream in(path, std::ios::binary);
    if (!in) return error(std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return error(std::strerror(EIO));
    std::string bytes = std::move(text).str();
    if (!is_utf8(bytes)) return error(kNotUtf8);
    return std::optional<std::string>(std::move(bytes));
}

}  // namespace kestrova::pack
