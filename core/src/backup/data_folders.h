#pragma once
// The folders of the data folder that a backup carries and a restore takes back, in
// archive order after data.db.
#include <array>
#include <string_view>

namespace kestrova::backup {

inline constexpr std::array<std::string_view, 6> kBackedUpFolders{"evidence",  "catalog",         "templates",
                                                                  "snapshots", "session_reports", "feedback"};

}  // namespace kestrova::backup
