#include "feedback/machine_id.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kestrova::feedback {
namespace {

constexpr const char* kFileName = "machine-id";

std::string stored_id(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string id;
    std::getline(in, id);
    return id;
}

// Written beside its place and renamed, so a reader never sees half an id.
bool keep_id(const std::filesystem::path& file, const std::string& id) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return false;
    auto temporary = file;
    temporary += "." + id + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << id;
        if (!out.flush()) return false;
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) std::filesystem::remove(temporary, ec);
    return !ec;
}

}  // namespace

std::string machine_id(const Services& services) {
    const auto file = services.app_data_dir() / kFileName;
    auto id = stored_id(file);
    if (!id.empty()) return id;
    id = services.new_id();
    keep_id(file, id);
    return id;
}

}  // namespace kestrova::feedback
