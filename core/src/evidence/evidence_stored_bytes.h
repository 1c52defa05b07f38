#pragma once
// Reading a stored evidence file whole, for its previews.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "base/result.h"

namespace kestrova::evidence {

// The bytes of a regular file, refused with `too_large` when it holds more than
// `limit` bytes. Failures carry the system's error text; a path that is not a
// regular file (a folder, a FIFO) is refused without being read.
Result<std::string> read_stored_bytes(const std::filesystem::path& path, std::uintmax_t limit,
                                      const char* too_large);

// The system's text for a file that does not exist.
std::string missing_file_text();

}  // namespace kestrova::evidence
