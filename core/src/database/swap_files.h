#pragma once
// The swap's reads and flushes of the file system, under one rule: only "no such file"
// means a file or folder is absent; any other failure is a failure, never an absence.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/no_follow.h"
#include "base/result.h"

namespace kestrova::database {

// The device and inode of what stands at `name` in `folder`, not following a link; none
// when nothing does.
Result<std::optional<std::pair<dev_t, ino_t>>> identity_at(const Fd& folder, const std::string& name);

// Whether anything stands at `name` in `folder`, not following a link.
Result<bool> present_at(const Fd& folder, const std::string& name);

// Whether a file stands at `name` in `folder`, not following a link; a folder there fails.
Result<bool> file_at(const Fd& folder, const std::string& name);

// Whether anything stands at `path`, not following a link at its end.
Result<bool> path_present(const std::filesystem::path& path);

// The folders `parts` one below the other under `root`, not following links; none when
// one of them is absent.
Result<std::optional<Fd>> open_present_folders(const Fd& root, const std::vector<std::string>& parts);

// A folder by its path, links on the way followed; none when it is absent.
Result<std::optional<Fd>> open_present_root(const std::filesystem::path& folder);

// The rest of an open file's text.
Result<std::string> read_whole(const Fd& file);

// The whole text of the file at `name` in `folder`, not following a link; none when absent.
Result<std::optional<std::string>> text_at(const Fd& folder, const std::string& name);

// Flushes a folder's entries to its disk. A file system that cannot flush a folder by
// itself (it answers EINVAL) has nothing more to give.
Status flush_folder(const Fd& folder);

// Flushes everything on the disk that holds `folder`, a whole tree of changes at once.
Status flush_disk(const Fd& folder);

// Writes `text` to a file `name` in `folder` in place of any before it, and flushes the
// file and the folder.
Status write_flushed(const Fd& folder, const std::string& name, std::string_view text);

}  // namespace kestrova::database
