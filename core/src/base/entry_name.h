#pragma once
// Whether an archive entry's name may be written below a folder.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova {

// The name's parts, taking both "/" and "\" as separators, when it stays below the folder
// it is unpacked into; none for a name that begins with a separator, whose first part holds
// a drive or device prefix (a ":"), of which any part is "..", or that has no part at all.
// Empty and "." parts are dropped.
std::optional<std::vector<std::string>> entry_name_parts(std::string_view name);

}  // namespace kestrova
