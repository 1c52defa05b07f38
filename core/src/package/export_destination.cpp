#include "package/export_destination.h"

#include "base/path_within.h"
#include "base/utf8_lossy.h"
#include "database/user_destination.h"

namespace kestrova::package {

namespace fs = std::filesystem;

Status check_export_destination(const Services& services, const fs::path& destination) {
    KV_ASSIGN(auto target, resolved_path(destination));
    KV_ASSIGN(auto data_dir, resolved_path(services.app_data_dir()));
    if (is_within(target, data_dir))
        return error("Không thể ghi vào thư mục dữ liệu của chương trình: " + utf8_lossy(destination.string()));
    return {};
}

Status write_export_file(const Services& services, const fs::path& destination,
                         const std::function<Status(const fs::path& temporary)>& write) {
    KV_TRY(check_export_destination(services, destination));
    return database::write_user_destination(services, destination, write);
}

}  // namespace kestrova::package
