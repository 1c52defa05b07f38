#pragma once
// Reads ZIP archives: the list of entries and the inflated bytes of one entry.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "lib/result.h"

typedef struct zip zip_t;

namespace kestrova {

struct ZipEntry {
    std::string name;
    std::uint64_t size;  // as the archive states it, unpacked
};

class ZipReader {
public:
    static Result<ZipReader> open(const std::filesystem::path& archive);

    ZipReader(ZipReader&& other) noexcept : archive_(other.archive_) { other.archive_ = nullptr; }
    ZipReader& operator=(ZipReader&&) = delete;
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;
    ~ZipReader();

    // In the archive's order.
    Result<std::vector<ZipEntry>> entries() const;
    // The entry's bytes, checked against its CRC; more than `max_size` bytes fail while
    // inflating, whatever size the archive states.
    Result<std::string> read(std::string_view name, std::uint64_t max_size) const;

private:
    explicit ZipReader(zip_t* archive) : archive_(archive) {}
    zip_t* archive_;
};

}  // namespace kestrova
