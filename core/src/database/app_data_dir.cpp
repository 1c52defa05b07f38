#include "database/app_data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace kestrova::database {
namespace {

std::optional<std::string> env(const char* name) {
    const char* v = std::getenv(name);
    if (v == nullptr) return std::nullopt;
    return std::string(v);
}

std::optional<std::string> account_home() {
    const passwd* pw = getpwuid(getuid());
    if (pw == nullptr || pw->pw_dir == nullptr) return std::nullopt;
    return std::string(pw->pw_dir);
}

bool usable(const std::optional<std::string>& v) { return v && !v->empty(); }

}  // namespace

std::filesystem::path app_data_dir_from(const std::optional<std::string>& xdg_data_home,
                                        const std::optional<std::string>& home,
                                        const std::optional<std::string>& account) {
    std::filesystem::path base;
    if (usable(xdg_data_home)) base = *xdg_data_home;
    else if (usable(home)) base = std::filesystem::path(*home) / ".local" / "share";
    else if (usable(account)) base = std::filesystem::path(*account) / ".local" / "share";
    else base = ".";
    return join_path(base, "Kestrova");
}

std::filesystem::path app_data_dir() { return app_data_dir_from(env("XDG_DATA_HOME"), env("HOME"), account_home()); }

std::filesystem::path join_path(const std::filesystem::path& base, std::string name) { return base / std::move(name); }

}  // namespace kestrova::database
