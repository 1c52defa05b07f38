#include "base/zip_stored_names.h"

#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "base/file_window.h"
#include "base/little_endian.h"
#include "base/zip_directory.h"

namespace kestrova {
namespace {

constexpr std::uint64_t kEndSize = 22;    // the end of central directory record, without its comment
constexpr std::size_t kEntrySize = 46;    // a central directory entry, without its name, extra and comment
constexpr std::uint64_t kWrappedCount = 0x10000;
constexpr std::uint64_t kUnicodePath = 0x7075;

std::uint32_t crc_of(std::string_view bytes) {
    return static_cast<std::uint32_t>(
        ::crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// The first extra field of `id`, as the library looks one up.
std::string_view extra_field(std::string_view extra, std::uint64_t id) {
    for (std::size_t at = 0; extra.size() - at >= 4;) {
        const std::size_t size = little_endian(extra, at + 2, 2);
        if (extra.size() - at - 4 < size) break;
        if (little_endian(extra, at, 2) == id) return extra.substr(at + 4, size);
        at += 4 + size;
    }
    return {};
}

// Whether the library, told that a text is UTF-8, believes it: each byte printable ASCII (DEL
// included), a tab or a line break, or a lead byte followed by the continuation bytes it
// announces. It checks no more: overlong forms and surrogates pass.
bool library_reads_as_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte > 31 && byte < 128) || byte == '\t' || byte == '\n' || byte == '\r') continue;
        std::size_t continuations = 0;
        if ((byte & 0xE0) == 0xC0) {
            continuations = 1;
        } else if ((byte & 0xF0) == 0xE0) {
            continuations = 2;
        } else if ((byte & 0xF8) == 0xF0) {
            continuations = 3;
        } else {
            return false;
        }
        if (text.size() - i <= continuations) return false;
        for (std::size_t j = 1; j <= continuations; ++j)
            if ((static_cast<unsigned char>(text[i + j]) & 0xC0) != 0x80) return false;
        i += continuations;
    }
    return true;
}

// The library takes a Unicode Path field of version 1 holding the checksum of the name it
// read, and then only a text that is not empty and that it reads as UTF-8; else it keeps the
// name it read.
std::string library_name(std::string_view stored, std::string_view extra) {
    std::string read(stored);
    std::replace(read.begin(), read.end(), '\0', ' ');
    const std::string_view unicode = extra_field(extra, kUnicodePath);
    if (unicode.size() < 5 || unicode[0] != 1 || little_endian(unicode, 1, 4) != crc_of(read)) return read;
    const std::string_view text = unicode.substr(5);
    if (text.empty() || !library_reads_as_utf8(text)) return read;
    return std::string(text);
}

Result<StoredName> next_name(FileWindow& directory) {
    KV_ASSIGN(const std::string_view entry, directory.take(kEntrySize));
    if (entry.compare(0, 4, "PK\x01\x02") != 0) return inconsistent_archive();
    const std::size_t name_size = little_endian(entry, 28, 2);
    const std::size_t extra_size = little_endian(entry, 30, 2);
    const std::size_t comment_size = little_endian(entry, 32, 2);
    KV_ASSIGN(const std::string_view name, directory.take(name_size));
    std::string bytes(name);
    KV_ASSIGN(const std::string_view extra, directory.take(extra_size));
    std::string library = library_name(bytes, extra);
    KV_TRY(directory.skip(comment_size));
    return StoredName{std::move(bytes), std::move(library)};
}

}  // namespace

Status zip_stored_names(const Fd& archive, std::uint64_t comment_size,
                        const std::function<Status(const StoredName&)>& take) {
    struct stat info {};
    if (::fstat(archive.get(), &info) != 0) return system_error_text(errno);
    const auto file_size = static_cast<std::uint64_t>(info.st_size);
    if (file_size < kEndSize || file_size - kEndSize < comment_size) return inconsistent_archive();
    KV_ASSIGN(const ZipDirectory directory, zip_directory(archive, file_size - kEndSize - comment_size));
    FileWindow entries(archive, directory.offset, directory.offset + directory.size, inconsistent_archive());
    std::uint64_t handed = 0;
    std::uint64_t count = directory.count;
    while (entries.left() > 0) {
        if (handed == count) {
            // Entries beyond a plain record's count are read on, as the library reads them.
            if (directory.zip64 || entries.left() < kEntrySize) break;
            count += kWrappedCount;
        }
        KV_ASSIGN(const StoredName name, next_name(entries));
        KV_TRY(take(name));
        ++handed;
    }
    if (handed != count || entries.left() > 0) return inconsistent_archive();
    return {};
}

}  // namespace kestrova
