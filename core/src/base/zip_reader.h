#pragma once
// Reads ZIP archives: the list of entries and the inflated bytes of one entry.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

typedef struct zip zip_t;

namespace kestrova {

struct ZipEntry {
    std::string name;     // the bytes the archive stores, undecoded
    std::uint64_t size;   // as the archive states it, unpacked
    std::uint64_t index;  // where read_pieces finds it, as names may repeat
};

class ZipReader {
public:
    // Opened as a SourceFile (base/source_file.h): "No such file" when nothing is at the
    // path, kNotRegularSource for a folder, FIFO, socket or device.
    static Result<ZipReader> open(const std::filesystem::path& archive);

    ZipReader(ZipReader&& other) noexcept : archive_(other.archive_) { other.archive_ = nullptr; }
    ZipReader& operator=(ZipReader&&) = delete;
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;
    ~ZipReader();

    // As the library counts them, before any name is read.
    Result<std::uint64_t> entry_count() const;
    // In the archive's order.
    Result<std::vector<ZipEntry>> entries() const;
    // The bytes of the first entry so named, checked against its CRC; more than `max_size`
    // bytes fail while inflating, whatever size the archive states.
    Result<std::string> read(std::string_view name, std::uint64_t max_size) const;
    // Hands the inflated bytes of entry `index` to `take` a piece at a time, then checks
    // its CRC; a refusal from `take` stops the reading and is returned.
    Status read_pieces(std::uint64_t index, const std::function<Status(std::string_view)>& take) const;

private:
    explicit ZipReader(zip_t* archive) : archive_(archive) {}
    zip_t* archive_;
};

}  // namespace kestrova
