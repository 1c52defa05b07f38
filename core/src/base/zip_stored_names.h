#pragma once
// The names of an archive's entries as its central directory stores them, each whole: the
// archive library reads a NUL byte inside a name as a space, and hands its names out as C
// strings.
#include <cstdint>
#include <string>
#include <vector>

#include "base/no_follow.h"
#include "base/result.h"

namespace kestrova {

struct StoredName {
    std::string bytes;    // as stored
    std::string library;  // as the archive library names the entry: NULs read as spaces, or the
                          // UTF-8 name of an Info-ZIP Unicode Path field made for the stored one
};

// The names of the directory whose end record `comment_size` bytes of comment follow up to
// the file's end: the one the archive library opened checking consistency, as it then takes
// an end record only when its comment reaches the file's end. In the directory's order,
// read a piece at a time whatever size the records claim. Fails with inconsistent_archive()
// (base/zip_directory.h) when the records are not as they state.
Result<std::vector<StoredName>> zip_stored_names(const Fd& archive, std::uint64_t comment_size);

}  // namespace kestrova
