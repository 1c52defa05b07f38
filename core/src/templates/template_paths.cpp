#include "templates/template_paths.h"

#include <algorithm>
#include <system_error>

namespace kestrova::templates {
namespace {

// Both resolved as far as they exist (symbolic links followed), then compared by components.
bool stays_inside(const std::filesystem::path& folder, const std::filesystem::path& path) {
    std::error_code ec;
    auto base = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return false;
    auto target = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
    auto [base_end, target_at] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    return base_end == base.end() && target_at != target.end();
}

}  // namespace

std::filesystem::path templates_dir(const Services& services) { return services.app_data_dir() / "templates"; }

std::filesystem::path official_templates_dir(const Services& services) { return templates_dir(services) / "official"; }

std::filesystem::path company_templates_dir(const Services& services, std::string_view library_id) {
    return templates_dir(services) / "company" / std::string(library_id);
}

Result<std::filesystem::path> template_file_path(const Services& services, const Template& t) {
    auto folder = t.library_id ? company_templates_dir(services, *t.library_id) : official_templates_dir(services);
    auto path = folder / t.file_path;
    if (!stays_inside(templates_dir(services), path)) return error("Đường dẫn biểu mẫu nằm ngoài thư mục templates.");
    return path;
}

}  // namespace kestrova::templates
