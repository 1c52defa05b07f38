#pragma once
// Whole files in and out, failures as the system's own texts ("Is a directory").
#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.h"

namespace kestrova::feedback {

Result<std::string> read_file_bytes(const std::filesystem::path& file);
// Creates or replaces the file.
Status write_file_bytes(const std::filesystem::path& file, std::string_view bytes);

}  // namespace kestrova::feedback
