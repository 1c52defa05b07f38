#pragma once
// Removing what the demo wipe and a failed install leave in the data folder, without
// ever following a symbolic link: a link is removed itself, never what it points to.
#include <filesystem>

namespace kestrova::demo_dataset {

// Removes the entry, a folder with everything below it. Failures are ignored and the
// remaining entries still tried.
void remove_entry(const std::filesystem::path& entry);

// Removes everything inside the folder and keeps the folder. A folder that is missing,
// unreadable or itself a link is left alone.
void clear_folder_contents(const std::filesystem::path& folder);

}  // namespace kestrova::demo_dataset
