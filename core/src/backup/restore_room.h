#pragma once
// Whether the disks a restore unpacks onto have room for what it makes there, found before
// anything is written.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "backup/linked_folders.h"
#include "backup/restore_entries.h"
#include "base/result.h"

namespace kestrova::backup {

// The refusal of a data folder whose disk has no room: its path followed by
// ": No space left on device".
Error data_folder_full(const std::filesystem::path& data_dir);

// Every file takes whole blocks of its disk, the database twice (the backup's, and the one
// built from it with `empty_schema` bytes more: the program's whole schema, which an older
// release's file lacks; its rollback journal is kept in memory), and every folder of the staged tree a block and a file-system entry; the
// files they replace stay until the end. A disk without room, in blocks or in entries, is
// refused: named by the first linked folder on it that takes entries with
// linked_folder_refusal and "No space left on device", or, when none is, with
// data_folder_full.
Status check_room(const std::filesystem::path& data_dir, const std::vector<LinkedFolder>& linked,
                  const std::vector<TakenEntry>& taken, const std::vector<Landing>& landings,
                  std::uint64_t empty_schema);

}  // namespace kestrova::backup
