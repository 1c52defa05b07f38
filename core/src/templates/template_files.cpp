#include "templates/template_files.h"

#include <system_error>

#include "base/utf8_lossy.h"
#include "database/user_destination.h"
#include "templates/template_paths.h"
#include "templates/template_store.h"

namespace kestrova::templates {
namespace {

// The file of a stored template, which must exist (a folder counts).
Result<std::filesystem::path> existing_template_file(const db::Db& db, const Services& services,
                                                     std::string_view template_id) {
    auto t = get_template(db, template_id);
    if (!t) return t.take_error();
    if (!*t) return error("Không tìm thấy biểu mẫu.");
    auto path = template_file_path(services, **t);
    if (!path) return path.take_error();
    std::error_code ec;
    if (!std::filesystem::exists(*path, ec)) return error("File không tồn tại: " + path->string());
    return path;
}

Status start_opener(const Services& services, const std::filesystem::path& target) {
    std::error_code ec;
    auto absolute = std::filesystem::absolute(target, ec);
    if (ec) return error(ec.message());
    return services.start_process({"xdg-open", absolute.string()});
}

}  // namespace

Status open_template(const db::Db& db, const Services& services, std::string_view template_id) {
    auto file = existing_template_file(db, services, template_id);
    if (!file) return file.take_error();
    return start_opener(services, *file);
}

Status open_template_folder(const db::Db& db, const Services& services, std::string_view template_id) {
    auto file = existing_template_file(db, services, template_id);
    if (!file) return file.take_error();
    return start_opener(services, file->parent_path());
}

Result<std::string> download_template(const db::Db& db, const Services& services, std::string_view template_id,
                                      const std::string& dest_path) {
    auto file = existing_template_file(db, services, template_id);
    if (!file) return file.take_error();
    std::filesystem::path target(dest_path);
    std::error_code ec;
    if (std::filesystem::is_directory(target, ec)) {
        if (file->filename().empty()) return error("Tên file không hợp lệ.");
        target /= file->filename();
    }
    KV_TRY(database::write_user_destination(services, target, [&](const std::filesystem::path& temporary) -> Status {
        std::error_code copy_ec;
        std::filesystem::copy_file(*file, temporary, copy_ec);
        if (copy_ec) return error(copy_ec.message());
        return {};
    }));
    return utf8_lossy(target.string());
}

}  // namespace kestrova::templates
