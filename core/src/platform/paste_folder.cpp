#include "platform/paste_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kestrova::platform {

namespace fs = std::filesystem;

PasteFolder::~PasteFolder() {
    if (!folder_) return;
    std::error_code ec;
    fs::remove_all(*folder_, ec);
}

Result<fs::path> PasteFolder::get() {
    if (folder_) return *folder_;
    if (!parent_) return error("no cache folder for temporary files");
    std::error_code ec;
    fs::create_directories(*parent_, ec);
    if (ec) return error(ec.message() + ": " + parent_->string());
    std::string pattern = (*parent_ / "tmp-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return error(std::string(std::strerror(errno)) + ": " + pattern);
    folder_ = fs::path(pattern);
    return *folder_;
}

}  // namespace kestrova::platform
