#pragma once
// The built-in demo documents and files, looked up by name.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.h"
#include "demo_dataset/demo_documents.h"

namespace kestrova::demo_dataset {

inline constexpr const char* kUnsupportedProfile = "Demo profile không hỗ trợ: ";

// "production", "empty" and the empty text: nothing to install.
bool is_empty_profile_name(std::string_view profile);
// The names an install accepts: "full", "factory", "labor" and "construction".
bool is_installable_profile_name(std::string_view profile);

std::string_view demo_manifest_json();

// The document of "full", "factory", "labor" or "construction"; any other name is
// refused with kUnsupportedProfile + the name.
Result<std::string_view> demo_profile_json(std::string_view profile);

// The bytes of a built-in evidence or report file, by its exact name.
std::optional<std::string_view> demo_file(std::string_view name);

// The manifest's profiles sorted by the bytes of their names.
Result<std::vector<std::pair<std::string, DemoProfileMeta>>> list_demo_profiles();

}  // namespace kestrova::demo_dataset
