#pragma once
// Restoring the data folder from a backup archive. The archive is checked and unpacked
// into a staging folder first; the database put in place is one the program builds
// there, holding the rows of the backup's database (rebuild_database), and its stored
// file paths point at this data folder; only then is each file moved over its place,
// data.db last, with the database's stale -wal and -shm files moved away, all in one
// journaled swap. A backed-up folder that is a link to a folder elsewhere stays a link:
// its files are staged beside the folder it points to and put in place there, in the same
// swap. Files that the archive lacks stay; a failure at any point, or a kill (once the next
// open has run), leaves the data folder's files as they were or wholly restored.
#include <cstdint>
#include <filesystem>

#include "backup/backup_refusals.h"
#include "base/result.h"
#include "base/safe_unzip.h"
#include "base/services.h"

namespace kestrova::backup {

// Our archives hold no entry beyond 4 GiB (no ZIP64); the count keeps the listing small.
inline constexpr UnzipLimits kRestoreLimits{200'000, 0xFFFFFFFFu, std::uint64_t{1} << 40};

// Takes data.db and the files below the backed-up folders; an archive without data.db,
// with an entry whose name is not UTF-8 text, whose path in the data folder the system
// cannot name or that clashes with a file or folder there or in the archive (a folder
// entry included), or whose data.db the program cannot take, is
// refused before anything in the data folder is written, and so is a restore into a data
// folder whose path is too long for the databases staged in it (restore_database_paths.h)
// or into a linked folder that has no room, cannot be written beside or is a mount point
// (linked_folders.h).
// A disk that fills while the database is built is named as check_room names the data folder.
// File changes that a crash cut short are settled in the database being replaced first. The
// data folder and its evidence, catalog and templates folders are created when missing.
// Once the restored database is in place, a flush that fails is answered "Đã khôi phục dữ
// liệu từ bản sao lưu, nhưng chưa ghi hẳn xuống đĩa được: " + its path and why + ". Lần mở
// dữ liệu tiếp theo sẽ ghi lại cho trọn; hãy khắc phục lỗi ấy rồi mở lại chương trình.":
// the data is restored, and the next open flushes it again.
Status restore_backup(const Services& services, const std::filesystem::path& source,
                      const UnzipLimits& limits = kRestoreLimits);

}  // namespace kestrova::backup
