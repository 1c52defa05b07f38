#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace kestrova::database {

// The per-user data folder joined with "Kestrova": $XDG_DATA_HOME, else
// $HOME/.local/share, else the account's home folder's .local/share; "./Kestrova"
// when none can be found. Creates nothing.
std::filesystem::path app_data_dir();

// The same rule over given values (absent or empty counts as unset).
std::filesystem::path app_data_dir_from(const std::optional<std::string>& xdg_data_home,
                                        const std::optional<std::string>& home,
                                        const std::optional<std::string>& account_home);

std::filesystem::path join_path(const std::filesystem::path& base, std::string name);

}  // namespace kestrova::database
