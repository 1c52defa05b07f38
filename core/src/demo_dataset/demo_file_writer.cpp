#include "demo_dataset/demo_file_writer.h"

#include <unistd.h>

#include <cerrno>

#include "base/no_follow.h"

namespace kestrova::demo_dataset {
namespace {

namespace fs = std::filesystem;

Status write_new_file(const fs::path& data_dir, const std::vector<std::string>& parts, const std::string& name,
                      std::string_view bytes) {
    KV_ASSIGN(auto root, open_root_folder(data_dir));
    KV_ASSIGN(auto folder, open_folders(root, parts, true));
    KV_ASSIGN(auto file, create_new_file(folder, name));
    KV_TRY(write_all(file, bytes));
    if (::fsync(file.get()) != 0) return system_error_text(errno);
    return file.close();
}

}  // namespace

Result<fs::path> stage_data_file(const Services& services, database::FileChange& files,
                                 const std::vector<std::string>& parts, const std::string& name,
                                 std::string_view bytes) {
    std::error_code ec;
    const fs::path data_dir = fs::absolute(services.app_data_dir(), ec);
    if (ec) return error(ec.message());
    fs::path path = data_dir;
    for (const auto& part : parts) path /= part;
    path /= name;
    KV_ASSIGN(auto temporary, files.stage(path));
    if (auto written = write_new_file(data_dir, parts, temporary.filename().string(), bytes); !written) {
        files.discard(temporary);
        return written.take_error();
    }
    return path;
}

}  // namespace kestrova::demo_dataset
