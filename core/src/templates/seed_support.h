#pragma once
// Small steps shared by the one-time seeds: markers, seed links and seed files.
#include <filesystem>
#include <string_view>

#include "database/sqlite.h"
#include "base/result.h"

namespace kestrova::templates {

// A marker counts as set when its settings row exists, whatever its value.
Result<bool> marker_is_set(const db::Db& db, std::string_view key);
// Writes "1" under the marker.
Status write_marker(const db::Db& db, std::string_view key);

// A seeded link: an existing link of the requirement and template stays as it is;
// the first position is the primary one.
Status insert_seed_link(const db::Db& db, std::string_view requirement_id, std::string_view template_id,
                        int64_t position);

// Runs one statement without parameters.
Status run_statement(const db::Db& db, std::string_view sql);

// Writes the text to the file, creating its folder and replacing a file there.
Status write_text_file(const std::filesystem::path& path, std::string_view text);

}  // namespace kestrova::templates
