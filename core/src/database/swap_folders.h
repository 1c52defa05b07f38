#pragma once
// The folders a swap works in, each opened once: the data folder and, for each place, its
// own folder and its staging folder with the staged tree "new" and the aside folder "old".
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/no_follow.h"
#include "base/result.h"
#include "database/swap_journal.h"

namespace kestrova::database {

// The folder a path below a place lies in, as its parts.
std::vector<std::string> folder_of(const std::vector<std::string>& parts);

std::filesystem::path below(std::filesystem::path folder, const std::vector<std::string>& parts);

// The failure with the path it concerns before its text.
Error naming(Error failure, const std::filesystem::path& path);

// A place's own folder and its staging folder with the two in it, and their paths for texts.
struct PlaceFolders {
    Fd folder;
    Fd staging;
    Fd staged;  // "new"
    Fd aside;   // "old"
    std::filesystem::path path;
    std::filesystem::path staging_path;
};

struct SwapFolders {
    Fd data;
    Fd staging;  // the data folder's
    std::vector<PlaceFolders> places;
};

// The folder below a root that the last step lay in, kept open for the next steps in the
// same folder: a swap's steps come folder by folder.
class FolderBelow {
public:
    explicit FolderBelow(const Fd& root) : root_(root) {}
    // The folder `parts` below the root, links not followed; none when one of them is absent.
    Result<const Fd*> present(const std::vector<std::string>& parts);
    // The same, when it must be there.
    Result<const Fd*> open(const std::vector<std::string>& parts);

private:
    const Fd& root_;
    std::optional<std::vector<std::string>> parts_;  // of the folder last looked for
    std::optional<Fd> folder_;
};

// A linked place's staging folder, beside its folder.
std::filesystem::path staging_of(const SwapPlace& place);

Result<SwapFolders> open_swap_folders(const std::filesystem::path& data_dir, const Swap& swap);

// Flushes the staged trees to their disks, with the staging folders and the folders that
// hold them, before a journal relies on them: each disk once, whole, rather than folder by
// folder, which would cost a flush of the disk's cache for each.
Status flush_staged(const SwapFolders& f);

}  // namespace kestrova::database
