#pragma once
// Where template files live: the data folder's "templates", with "official" for the
// reference templates and "company/<library id>" for each library's own.
#include <filesystem>
#include <string_view>

#include "base/result.h"
#include "base/services.h"
#include "templates/template_record.h"

namespace kestrova::templates {

std::filesystem::path templates_dir(const Services& services);
std::filesystem::path official_templates_dir(const Services& services);
std::filesystem::path company_templates_dir(const Services& services, std::string_view library_id);

// The folder of the template's level joined with its stored path, "/" kept as stored.
// Refused when the path, resolved, leads outside the templates folder.
Result<std::filesystem::path> template_file_path(const Services& services, const Template& t);

}  // namespace kestrova::templates
