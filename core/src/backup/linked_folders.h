#pragma once
// The backed-up folders of a data folder that are symbolic links to folders elsewhere:
// the user's own arrangement (the evidence kept on another disk, say). A backup takes the
// files of the folder a link points to, and a restore puts them back there, leaving the
// link as it is, staged beside that folder.
#include <filesystem>
#include <string>
#include <vector>

#include "base/result.h"

namespace kestrova::backup {

struct LinkedFolder {
    std::string name;              // the link's name in the data folder: "evidence", "templates", …
    std::filesystem::path target;  // the folder it points to, resolved
    // Beside the target, named for this data folder and that target: two data folders whose
    // links point to folders side by side, or to one folder, never share it, and a restore
    // cut short finds its own again (database::kLinkedStagingPrefix, the link's name, "-" and
    // 16 hexadecimal digits of the SHA-256 of both resolved paths).
    std::filesystem::path staging;
};

// The data folder's backed-up folders that are links, in archive order. A link that leads
// to no folder, or to one that is the data folder, lies in it or holds it, or that lies in
// another linked folder or holds it, is refused with linked_folder_refusal.
Result<std::vector<LinkedFolder>> linked_folders(const std::filesystem::path& data_dir);

// "Không khôi phục được vào thư mục liên kết " + the folder it points to + ": " + `reason`.
Error linked_folder_refusal(const std::filesystem::path& target, const std::string& reason);

// Removes the staging folders that a restore cut short before its swap left beside the
// folders the data folder's links point to, and the marks its swaps left in those folders,
// its own only, by their names; failures are passed over.
void remove_linked_staging(const std::filesystem::path& data_dir);

}  // namespace kestrova::backup
