#pragma once
// The names of an archive's entries as its central directory stores them, each whole: the
// archive library reads a NUL byte inside a name as a space, and hands its names out as C
// strings.
#include <cstdint>
#include <functional>
#include <string>

#include "base/no_follow.h"
#include "base/result.h"

namespace kestrova {

struct StoredName {
    std::string bytes;    // as stored
    std::string library;  // as the archive library names the entry: NULs read as spaces, or the
                          // text of an Info-ZIP Unicode Path field where the library takes it
};

// Hands `take` the names of the directory whose end record `comment_size` bytes of comment
// follow up to the file's end, one at a time in the directory's order, keeping none: the
// directory the archive library opened checking consistency, as it then takes an end record
// only when its comment reaches the file's end. The directory is read a piece at a time
// whatever size the records claim. A refusal from `take` stops the reading and is returned;
// records that are not as they state fail with inconsistent_archive() (base/zip_directory.h),
// possibly after some names were handed over.
Status zip_stored_names(const Fd& archive, std::uint64_t comment_size,
                        const std::function<Status(const StoredName&)>& take);

}  // namespace kestrova
