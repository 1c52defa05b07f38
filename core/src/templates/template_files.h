#pragma once
// Opening a template's file, showing its folder, and copying it where the user chose.
#include <string>
#include <string_view>

#include "database/sqlite.h"
#include "base/result.h"
#include "base/services.h"

namespace kestrova::templates {

// Starts xdg-open with the file's absolute path as one argument, without waiting.
Status open_template(const db::Db& db, const Services& services, std::string_view template_id);

// Starts xdg-open with the absolute path of the folder that holds the file.
Status open_template_folder(const db::Db& db, const Services& services, std::string_view template_id);

// Into an existing folder under the file's own name, else to the path itself (its
// folder created); replaces a file there whole, and never writes into the program's
// own files (write_user_destination). The path written, as UTF-8 text.
Result<std::string> download_template(const db::Db& db, const Services& services, std::string_view template_id,
                                      const std::string& dest_path);

}  // namespace kestrova::templates
