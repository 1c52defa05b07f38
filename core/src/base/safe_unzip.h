#pragma once
// Reads ZIP archives that come from outside the program (backups to restore, packages to
// import) without trusting what they state.
//
//   SafeUnzip::open(path, limits)  opens the archive as a SourceFile (base/source_file.h) and
//       checks, before any entry is read: that local and central headers agree, that no name
//       occurs twice, the entry count (before any name is read), that the library's names are
//       those its central directory stores, each entry's declared size and the sum of the
//       declared sizes. Failures: the file system's text when the file cannot be opened,
//       kNotRegularSource for one that is no regular file, "invalid Zip archive: …" for a
//       damaged file or one that is no archive, kNotEnoughMemory when what the archive holds
//       does not fit in memory, or one of the refusal texts below.
//   SafeUnzip::open(source, limits) the same for a file the caller opened.
//   entries()                      every entry in archive order (folders and links included,
//       marked as such; callers skip them).
//   find(name)                     the entry of exactly that name, or none.
//   stream(entry, take)            hands the inflated bytes a piece at a time; more or fewer
//       bytes than declared, or a CRC mismatch, fail with "Invalid checksum"; an encrypted
//       entry with "unsupported Zip archive: Password required to decrypt file", another
//       method than stored or Deflate with "unsupported Zip archive: Compression method not
//       supported"; a refusal from `take` stops the reading and is returned.
//   read(entry)                    the same, gathered into one text; kNotEnoughMemory when it
//       does not fit in memory.
//
// Entry names are bytes as stored; entry_name_parts() (base/entry_name.h) tells whether one
// may be written below a folder. Nothing here writes files.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "base/source_file.h"

typedef struct zip zip_t;

namespace kestrova {

inline constexpr const char* kInvalidChecksum = "Invalid checksum";
inline constexpr const char* kInvalidArchivePrefix = "invalid Zip archive: ";
inline constexpr const char* kPasswordRequired = "unsupported Zip archive: Password required to decrypt file";
inline constexpr const char* kMethodNotSupported = "unsupported Zip archive: Compression method not supported";
inline constexpr const char* kNotEnoughMemory = "Không đủ bộ nhớ để đọc tệp ZIP.";

struct UnzipLimits {
    std::uint64_t max_entries;
    std::uint64_t max_entry_bytes;  // declared, and so also inflated
    std::uint64_t max_total_bytes;  // the sum of the declared sizes
};

struct SafeEntry {
    std::string name;     // the bytes the archive stores, undecoded
    std::uint64_t size;   // declared, unpacked; the reading holds the entry to it
    std::uint64_t index;  // position in the archive
    bool is_folder;       // the name ends with "/"
    bool is_link;         // a symbolic link by its Unix mode
};

class SafeUnzip {
public:
    static Result<SafeUnzip> open(const std::filesystem::path& archive, const UnzipLimits& limits);
    static Result<SafeUnzip> open(SourceFile archive, const UnzipLimits& limits);

    SafeUnzip(SafeUnzip&& other) noexcept : archive_(other.archive_), entries_(std::move(other.entries_)) {
        other.archive_ = nullptr;
    }
    SafeUnzip& operator=(SafeUnzip&&) = delete;
    SafeUnzip(const SafeUnzip&) = delete;
    SafeUnzip& operator=(const SafeUnzip&) = delete;
    ~SafeUnzip();

    const std::vector<SafeEntry>& entries() const { return entries_; }
    const SafeEntry* find(std::string_view name) const;
    Status stream(const SafeEntry& entry, const std::function<Status(std::string_view)>& take) const;
    Result<std::string> read(const SafeEntry& entry) const;

private:
    SafeUnzip(zip_t* archive, std::vector<SafeEntry> entries) : archive_(archive), entries_(std::move(entries)) {}
    zip_t* archive_;
    std::vector<SafeEntry> entries_;
};

// The refusal texts of open(); the archive may be a backup or a package, so they name neither.
std::string too_many_entries_text(std::uint64_t max_entries);
std::string entry_too_large_text(std::uint64_t max_entry_bytes, std::string_view name);
std::string archive_too_large_text(std::uint64_t max_total_bytes);
// The second of two entries with one name, shown as stored (base/utf8_escaped.h).
std::string duplicate_name_text(std::string_view name);
// An entry whose stored name holds a NUL byte, which no file name can: shown as stored.
std::string name_with_nul_text(std::string_view name);

}  // namespace kestrova
