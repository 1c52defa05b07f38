#include "platform/base_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/app_identity.h"

namespace kestrova::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, kBaseDirCount> kNames = {"AppConfig", "AppData",  "AppLocalData", "AppCache",
                                                                "AppLog",    "Download", "Document"};

std::optional<fs::path> absolute_setting(const std::optional<std::string>& v) {
    if (!v || v->empty() || (*v)[0] != '/') return std::nullopt;
    return fs::path(*v);
}

std::optional<fs::path> home_or(const std::optional<fs::path>& home, const char* below) {
    if (!home) return std::nullopt;
    return *home / below;
}

// A folder's path without "." or ".." parts and without a trailing "/".
std::string folder_text(const fs::path& p) {
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// The quoted value of `key` in user-dirs.dirs: "$HOME/…" or an absolute path.
std::optional<fs::path> user_dir(const std::string& text, std::string_view key, const std::optional<fs::path>& home) {
    std::istringstream in(text);
    std::string line;
    std::optional<fs::path> found;
    while (std::getline(in, line)) {
        auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        std::string_view rest(line);
        rest.remove_prefix(start);
        if (!rest.starts_with(key) || rest.substr(key.size()).substr(0, 2) != "=\"") continue;
        rest.remove_prefix(key.size() + 2);
        auto end = rest.find('"');
        if (end == std::string_view::npos) continue;
        std::string value(rest.substr(0, end));
        if (value.starts_with("$HOME")) {
            if (!home) continue;
            std::string tail = value.substr(5);
            if (!tail.empty() && tail[0] != '/') continue;
            found = fs::path(home->string() + tail);
        } else if (value.starts_with("/")) {
            found = fs::path(value);
        }
    }
    // A user folder set to the home folder itself is switched off.
    if (found && home && folder_text(*found) == folder_text(*home)) return std::nullopt;
    return found;
}

std::optional<std::string> env(const char* name) {
    const char* v = std::getenv(name);
    if (v == nullptr) return std::nullopt;
    return std::string(v);
}

std::optional<std::string> read_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

BaseDirs base_dirs_from(const DirsSettings& s) {
    auto home = absolute_setting(s.home);
    auto config = absolute_setting(s.xdg_config_home);
    if (!config) config = home_or(home, ".config");
    auto data = absolute_setting(s.xdg_data_home);
    if (!data) data = home_or(home, ".local/share");
    auto cache = absolute_setting(s.xdg_cache_home);
    if (!cache) cache = home_or(home, ".cache");

    const std::string id(kIdentifier);
    BaseDirs dirs;
    if (config) dirs.set(BaseDir::AppConfig, *config / id);
    if (data) {
        dirs.set(BaseDir::AppData, *data / id);
        dirs.set(BaseDir::AppLocalData, *data / id);
        dirs.set(BaseDir::AppLog, *data / id / "logs");
    }
    if (cache) dirs.set(BaseDir::AppCache, *cache / id);
    if (s.user_dirs) {
        if (auto d = user_dir(*s.user_dirs, "XDG_DOWNLOAD_DIR", home)) dirs.set(BaseDir::Download, *d);
        if (auto d = user_dir(*s.user_dirs, "XDG_DOCUMENTS_DIR", home)) dirs.set(BaseDir::Document, *d);
    }
    return dirs;
}

BaseDirs system_base_dirs() {
    DirsSettings s;
    s.home = env("HOME");
    if (!absolute_setting(s.home)) {
        const passwd* pw = getpwuid(getuid());
        if (pw != nullptr && pw->pw_dir != nullptr) s.home = std::string(pw->pw_dir);
    }
    s.xdg_config_home = env("XDG_CONFIG_HOME");
    s.xdg_data_home = env("XDG_DATA_HOME");
    s.xdg_cache_home = env("XDG_CACHE_HOME");
    auto config = absolute_setting(s.xdg_config_home);
    if (!config) config = home_or(absolute_setting(s.home), ".config");
    if (config) s.user_dirs = read_text(*config / "user-dirs.dirs");
    return base_dirs_from(s);
}

std::optional<BaseDir> base_dir_named(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<BaseDir>(i);
    return std::nullopt;
}

}  // namespace kestrova::platform
