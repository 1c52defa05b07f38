#pragma once
// The folders behind the shell's base-directory variables ($APPDATA, $DOCUMENT …),
// taken from the XDG base-directory and user-directory settings.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kestrova::platform {

enum class BaseDir { AppConfig, AppData, AppLocalData, AppCache, AppLog, Download, Document };
inline constexpr std::size_t kBaseDirCount = 7;

// A folder per variable; none where the setting is missing.
class BaseDirs {
public:
    const std::optional<std::filesystem::path>& get(BaseDir d) const { return dirs_[static_cast<std::size_t>(d)]; }
    void set(BaseDir d, std::filesystem::path p) { dirs_[static_cast<std::size_t>(d)] = std::move(p); }

private:
    std::array<std::optional<std::filesystem::path>, kBaseDirCount> dirs_;
};

// What the folders are derived from; absent, empty or relative values count as unset.
struct DirsSettings {
    std::optional<std::string> home;
    std::optional<std::string> xdg_config_home;
    std::optional<std::string> xdg_data_home;
    std::optional<std::string> xdg_cache_home;
    // The text of user-dirs.dirs in the configuration folder.
    std::optional<std::string> user_dirs;
};

// AppConfig: config home; AppData and AppLocalData: data home; AppCache: cache
// home, each joined with the identifier; AppLog: AppLocalData/logs. Download and
// Document: XDG_DOWNLOAD_DIR and XDG_DOCUMENTS_DIR of user-dirs.dirs, none when
// missing or set to the home folder itself.
BaseDirs base_dirs_from(const DirsSettings& settings);

// The same from this process's environment and files.
BaseDirs system_base_dirs();

// "AppConfig", "AppData", "AppLocalData", "AppCache", "AppLog", "Download", "Document".
std::optional<BaseDir> base_dir_named(std::string_view name);

}  // namespace kestrova::platform
