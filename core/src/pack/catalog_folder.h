#pragma once
// The `catalog` folder of the data folder, where imported pack files are kept.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "base/services.h"

namespace kestrova::pack {

inline constexpr std::string_view kCatalogFolder = "catalog";
inline constexpr std::string_view kReportCatalogFile = "report-catalog.json";
inline constexpr std::string_view kLawsIndexFile = "laws-index.json";
inline constexpr std::string_view kManifestFile = "manifest.json";

// The refusal of bytes that are not UTF-8 text.
inline constexpr const char* kNotUtf8 = "stream did not contain valid UTF-8";

// The data folder joined with "catalog"; creates nothing.
std::filesystem::path catalog_dir(const Services& services);

bool is_utf8(std::string_view bytes);

// The stored file's text, none when nothing is at its path; a file that cannot be
// read, a folder of that name or bytes that are not UTF-8 are refused.
Result<std::optional<std::string>> load_catalog_file(const Services& services, std::string_view name);

}  // namespace kestrova::pack
