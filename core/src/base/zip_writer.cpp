#include "base/zip_writer.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "base/zip_error.h"

namespace kestrova {
namespace {

constexpr std::uint64_t kLargestEntry = 0xFFFFFFFFu;  // beyond it an entry would need ZIP64
constexpr zip_uint16_t kDosDate1980 = 0x0021;          // 1980-01-01
constexpr zip_uint16_t kDosTimeMidnight = 0;
constexpr zip_uint32_t kFileAttributes = (0100644u) << 16;  // a regular file, rw-r--r--

// libzip writes no file for an archive without entries; this is the end record alone.
Status write_empty_archive(const std::filesystem::path& path) {
    static constexpr char kEndRecord[22] = {'P', 'K', 5, 6};
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return error(std::error_code(errno, std::generic_category()).message());
    out.write(kEndRecord, sizeof kEndRecord);
    out.close();
    if (!out) {
        Error e{std::error_code(errno, std::generic_category()).message()};
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return e;
    }
    return {};
}

// A file entry read when the archive is finished: opened only then, so that a large
// archive holds one file open at a time; without blocking and only when it is a regular
// file (a FIFO or device put in its place meanwhile is refused), and read a piece at a time.
struct FileEntry {
    std::filesystem::path path;
    zip_uint64_t size;  // when added; no more is read, as libzip's own file source reads
    std::shared_ptr<std::string> refusal;
    std::optional<SourceFile> file;
    zip_uint64_t offset = 0;
    zip_error_t error;
};

zip_int64_t open_entry(FileEntry& entry) {
    auto file = SourceFile::open(entry.path);
    if (!file) {
        struct stat meta {};
        if (::stat(entry.path.c_str(), &meta) != 0) {
            zip_error_set(&entry.error, ZIP_ER_OPEN, errno);  // as libzip's own file source says it
            return -1;
        }
        *entry.refusal = file.error_text();
        zip_error_set(&entry.error, ZIP_ER_OPEN, 0);
        return -1;
    }
    entry.file.emplace(std::move(*file));
    entry.offset = 0;
    return 0;
}

zip_int64_t read_entry(FileEntry& entry, void* data, zip_uint64_t length) {
    length = std::min(length, entry.size - std::min(entry.size, entry.offset));
    ssize_t n;
    do n = ::pread(entry.file->fd(), data, length, static_cast<off_t>(entry.offset));
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        zip_error_set(&entry.error, ZIP_ER_READ, errno);
        return -1;
    }
    entry.offset += static_cast<zip_uint64_t>(n);
    return n;
}

zip_int64_t file_entry_source(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* entry = static_cast<FileEntry*>(state);
    switch (command) {
        case ZIP_SOURCE_OPEN:
            return open_entry(*entry);
        case ZIP_SOURCE_READ:
            return read_entry(*entry, data, length);
        case ZIP_SOURCE_CLOSE:
            entry->file.reset();
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            st->size = entry->size;
            st->valid |= ZIP_STAT_SIZE;
            return sizeof(*st);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&entry->error, data, length);
        case ZIP_SOURCE_FREE:
            zip_error_fini(&entry->error);
            delete entry;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&entry->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

}  // namespace

Result<ZipWriter> ZipWriter::create(const std::filesystem::path& archive) {
    int code = 0;
    zip_t* za = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (za == nullptr) return zip_code_error(code);
    return ZipWriter(za, archive);
}

ZipWriter::~ZipWriter() {
    if (archive_ != nullptr) zip_discard(archive_);
}

Error ZipWriter::archive_error() const { return Error{zip_strerror(archive_)}; }

Status ZipWriter::add_file(const std::filesystem::path& source, std::string_view name) {
    std::error_code ec;
    auto size = std::filesystem::file_size(source, ec);
    if (ec) return error(ec.message());
    if (size > kLargestEntry) return error("Large file option has not been set");
    auto* entry = new FileEntry{source, size, refusal_, std::nullopt, 0, {}};
    zip_error_init(&entry->error);
    zip_source_t* src = zip_source_function(archive_, file_entry_source, entry);
    if (src == nullptr) {
        zip_error_fini(&entry->error);
        delete entry;
        return archive_error();
    }
    return add_source(src, name);
}

Status ZipWriter::add_file(SourceFile source, std::string_view name) {
    if (static_cast<std::uint64_t>(source.size()) > kLargestEntry) return error("Large file option has not been set");
    Fd fd = std::move(source).take_fd();
    FILE* file = ::fdopen(fd.get(), "rb");
    if (file == nullptr) return system_error_text(errno);
    fd.release();  // the stream owns it now
    // libzip closes the stream with the source.
    zip_source_t* src = zip_source_filep(archive_, file, 0, -1);
    if (src == nullptr) {
        std::fclose(file);
        return archive_error();
    }
    return add_source(src, name);
}

Status ZipWriter::add_bytes(std::string_view name, std::string_view bytes) {
    if (bytes.size() > kLargestEntry) return error("Large file option has not been set");
    // libzip reads the buffer when the archive is finished and frees it then.
    void* copy = std::malloc(bytes.empty() ? 1 : bytes.size());
    if (copy == nullptr) return zip_code_error(ZIP_ER_MEMORY);
    std::memcpy(copy, bytes.data(), bytes.size());
    zip_source_t* src = zip_source_buffer(archive_, copy, bytes.size(), 1);
    if (src == nullptr) {
        std::free(copy);
        return archive_error();
    }
    return add_source(src, name);
}

Status ZipWriter::add_source(zip_source_t* src, std::string_view name) {
    std::string entry(name);
    zip_int64_t index = zip_file_add(archive_, entry.c_str(), src, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(src);
        return archive_error();
    }
    auto i = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive_, i, ZIP_CM_DEFLATE, 6) < 0 ||
        zip_file_set_dostime(archive_, i, kDosTimeMidnight, kDosDate1980, 0) < 0 ||
        zip_file_set_external_attributes(archive_, i, 0, ZIP_OPSYS_UNIX, kFileAttributes) < 0)
        return archive_error();
    return {};
}

Status ZipWriter::finish() {
    if (zip_get_num_entries(archive_, 0) == 0) {
        zip_discard(archive_);
        archive_ = nullptr;
        return write_empty_archive(path_);
    }
    if (zip_close(archive_) < 0) {
        Error e = refusal_->empty() ? archive_error() : Error{*refusal_};
        zip_discard(archive_);
        archive_ = nullptr;
        return e;
    }
    archive_ = nullptr;
    return {};
}

}  // namespace kestrova
