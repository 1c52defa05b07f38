#include "package/export_destination.h"

#include "base/utf8_lossy.h"
#include "database/user_destination.h"

namespace kestrova::package {
namespace {

namespace fs = std::filesystem;

Result<fs::path> resolved(const fs::path& path) {
    std::error_code ec;
    auto absolute = fs::absolute(path, ec);
    if (ec) return error(ec.message());
    auto canonical = fs::weakly_canonical(absolute, ec);
    if (ec) return error(ec.message());
    return canonical;
}

bool is_within(const fs::path& path, const fs::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;
        if (p == path.end() || *p != *f) return false;
    }
    return true;
}

}  // namespace

Status check_export_destination(const Services& services, const fs::path& destination) {
    KV_ASSIGN(auto target, resolved(destination));
    KV_ASSIGN(auto data_dir, resolved(services.app_data_dir()));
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
