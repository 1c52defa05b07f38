#pragma once
// Where an end of central directory record places the central directory, read as the
// archive library reads it.
#include <cstdint>

#include "base/no_follow.h"
#include "base/result.h"

namespace kestrova {

struct ZipDirectory {
    std::uint64_t count;   // the entries the end records state
    std::uint64_t size;    // in bytes
    std::uint64_t offset;  // of its first entry in the file
    bool zip64;            // stated by a ZIP64 end record, whose count is whole; a plain record's
                           // is 16 bits, and Info-ZIP writes a larger count modulo 65,536
};

// The directory the end record at `end` names: the ZIP64 end record's whenever its locator
// stands just before, whatever the plain record's fields hold; else the plain record's
// fields as they stand, 0xFFFF included. Fails with inconsistent_archive() when the records
// are not there or the directory does not end before the end record at `end`.
Result<ZipDirectory> zip_directory(const Fd& archive, std::uint64_t end);

// The failure of an archive whose records are not where, or as, they state.
Error inconsistent_archive();

}  // namespace kestrova
