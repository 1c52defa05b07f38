#pragma once
// The folders a swap works in, each opened once: the data folder and, for each place, its
// own folder and its staging folder with the staged tree "new" and the aside folder "old".
#include <filesystem>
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

// A linked place's staging folder, beside its folder.
std::filesystem::path staging_of(const SwapPlace& place);

Result<SwapFolders> open_swap_folders(const std::filesystem::path& data_dir, const Swap& swap);

// Flushes the staged trees to their disks, with the staging folders and the folders that
// hold them, before a journal relies on them.
Status flush_staged(const SwapFolders& f);

}  // namespace kestrova::database
