#include "base/safe_unzip.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <array>
#include <memory>
#include <new>
#include <set>
#include <string>

#include "base/utf8_escaped.h"
#include "base/utf8_lossy.h"
#include "base/zip_error.h"
#include "base/zip_stored_names.h"

namespace kestrova {
namespace {

struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
struct ArchiveDiscarder {
    void operator()(zip_t* za) const { zip_discard(za); }
};

// Runs a reading whose memory grows with what the archive holds: a failure to allocate
// refuses the archive rather than ending the program.
template <typename Read>
auto within_memory(Read read) -> decltype(read()) {
    try {
        return read();
    } catch (const std::bad_alloc&) {
        return error(kNotEnoughMemory);
    }
}

std::string mebibytes(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// The archive library's failures, worded as the users of this program know them.
Error archive_code_error(int code) {
    switch (code) {
    case ZIP_ER_MEMORY: return error(kNotEnoughMemory);
    case ZIP_ER_CRC: return error(kInvalidChecksum);
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_ENCRNOTSUPP: return error(kPasswordRequired);
    case ZIP_ER_COMPNOTSUPP: return error(kMethodNotSupported);
    default: return error(kInvalidArchivePrefix + zip_code_error(code).text);
    }
}

// As archive_code_error, with the library's whole text where it has one of its own: a
// Zlib error's detail, say, which a text made from the code alone leaves empty.
Error archive_error(zip_error_t* e) {
    Error coded = archive_code_error(zip_error_code_zip(e));
    if (!coded.text.starts_with(kInvalidArchivePrefix)) return coded;
    return error(kInvalidArchivePrefix + std::string(zip_error_strerror(e)));
}

bool is_link(zip_t* za, zip_uint64_t index) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, index, 0, &opsys, &attributes) < 0) return false;
    return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// libzip takes the descriptor, and closes it, only when it opens the archive.
zip_t* open_archive(Fd& fd, int flags, int& code) {
    zip_t* za = zip_fdopen(fd.get(), flags, &code);
    if (za != nullptr) (void)fd.release();
    return za;
}

// libzip refuses a name that occurs twice without saying which: the archive is read again
// without the checks to find it, comparing the names as libzip did (decoded as it guesses
// their encoding). An archive of too many entries is refused as such, before their names
// are gathered.
Error duplicate_name_error(Fd& fd, const UnzipLimits& limits) {
    int code = 0;
    const std::unique_ptr<zip_t, ArchiveDiscarder> za(open_archive(fd, ZIP_RDONLY, code));
    if (!za) return archive_code_error(code);
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    if (count > 0 && static_cast<std::uint64_t>(count) > limits.max_entries)
        return error(too_many_entries_text(limits.max_entries));
    std::set<std::string> seen;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* decoded = zip_get_name(za.get(), index, 0);
        const char* stored = zip_get_name(za.get(), index, ZIP_FL_ENC_RAW);
        if (decoded != nullptr && stored != nullptr && !seen.insert(decoded).second)
            return error(duplicate_name_text(stored));
    }
    return archive_code_error(ZIP_ER_EXISTS);
}

// The size of the comment after the end record the library took: it takes one only when
// its comment reaches the file's end, checking consistency.
Result<std::uint64_t> comment_size(zip_t* za) {
    int size = 0;
    if (zip_get_archive_comment(za, &size, ZIP_FL_ENC_RAW | ZIP_FL_UNCHANGED) == nullptr)
        return archive_error(zip_get_error(za));
    return static_cast<std::uint64_t>(size);
}

// Entry `index` as the library lists it, which must name it `library` (its stored name as
// the library reads it); `total`: the declared sizes of the entries before it.
Result<SafeEntry> checked_entry(zip_t* za, zip_uint64_t index, const std::string& library, const UnzipLimits& limits,
                                std::uint64_t& total) {
    zip_stat_t st;
    if (zip_stat_index(za, index, ZIP_FL_ENC_RAW, &st) < 0) return archive_error(zip_get_error(za));
    if ((st.valid & ZIP_STAT_NAME) == 0 || (st.valid & ZIP_STAT_SIZE) == 0) return archive_code_error(ZIP_ER_INCONS);
    std::string name = st.name;
    if (name != library) return archive_code_error(ZIP_ER_INCONS);
    if (st.size > limits.max_entry_bytes) return error(entry_too_large_text(limits.max_entry_bytes, name));
    if (st.size > limits.max_total_bytes - total) return error(archive_too_large_text(limits.max_total_bytes));
    total += st.size;
    const bool folder = !name.empty() && name.back() == '/';
    return SafeEntry{std::move(name), st.size, index, folder, is_link(za, index)};
}

// The library's entries, each checked against its stored name as the central directory the
// library read is read again: where it read another, their names disagree. The entry count
// is checked first, on the library's count alone, and no stored name is kept.
Result<std::vector<SafeEntry>> entries_of(zip_t* za, const Fd& scanned, const UnzipLimits& limits) {
    const zip_int64_t listed = zip_get_num_entries(za, 0);
    if (listed < 0) return archive_error(zip_get_error(za));
    const auto count = static_cast<std::uint64_t>(listed);
    if (count > limits.max_entries) return error(too_many_entries_text(limits.max_entries));
    KV_ASSIGN(const std::uint64_t comment, comment_size(za));
    std::vector<SafeEntry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    std::uint64_t total = 0;
    KV_TRY(zip_stored_names(scanned, comment, [&](const StoredName& stored) -> Status {
        if (entries.size() == count) return archive_code_error(ZIP_ER_INCONS);
        if (stored.bytes.find('\0') != std::string::npos) return error(name_with_nul_text(stored.bytes));
        KV_ASSIGN(auto entry, checked_entry(za, entries.size(), stored.library, limits, total));
        entries.push_back(std::move(entry));
        return {};
    }));
    if (entries.size() != count) return archive_code_error(ZIP_ER_INCONS);
    return entries;
}

}  // namespace

std::string too_many_entries_text(std::uint64_t max_entries) {
    return "Tệp ZIP có quá nhiều mục (tối đa " + std::to_string(max_entries) + ").";
}

std::string entry_too_large_text(std::uint64_t max_entry_bytes, std::string_view name) {
    return "Một mục của tệp ZIP vượt quá kích thước cho phép (tối đa " + mebibytes(max_entry_bytes) +
           "): " + utf8_lossy(name);
}

std::string archive_too_large_text(std::uint64_t max_total_bytes) {
    return "Tệp ZIP vượt quá tổng dung lượng cho phép (tối đa " + mebibytes(max_total_bytes) + ").";
}

std::string name_with_nul_text(std::string_view name) {
    return "Một mục của tệp ZIP có tên chứa byte NUL: " + utf8_escaped(name);
}

std::string duplicate_name_text(std::string_view name) { return "Tệp ZIP có hai mục trùng tên: " + utf8_escaped(name); }

Result<SafeUnzip> SafeUnzip::open(const std::filesystem::path& archive, const UnzipLimits& limits) {
    KV_ASSIGN(auto source, SourceFile::open(archive));
    return open(std::move(source), limits);
}

Result<SafeUnzip> SafeUnzip::open(SourceFile archive, const UnzipLimits& limits) {
    Fd fd = std::move(archive).take_fd();
    Fd scanned(::dup(fd.get()));
    if (scanned.get() < 0) return system_error_text(errno);
    int code = 0;
    // The consistency checks compare every local header with the central directory and
    // refuse a name that occurs twice.
    zip_t* za = open_archive(fd, ZIP_CHECKCONS, code);
    if (za == nullptr) {
        if (code != ZIP_ER_EXISTS) return archive_code_error(code);
        return within_memory([&] { return duplicate_name_error(fd, limits); });
    }
    auto entries = within_memory([&] { return entries_of(za, scanned, limits); });
    if (!entries) {
        zip_discard(za);
        return entries.take_error();
    }
    return SafeUnzip(za, std::move(*entries));
}

SafeUnzip::~SafeUnzip() {
    if (archive_ != nullptr) zip_discard(archive_);
}

const SafeEntry* SafeUnzip::find(std::string_view name) const {
    for (const auto& entry : entries_)
        if (entry.name == name) return &entry;
    return nullptr;
}

Status SafeUnzip::stream(const SafeEntry& entry, const std::function<Status(std::string_view)>& take) const {
    zip_stat_t st;
    if (zip_stat_index(archive_, entry.index, ZIP_FL_ENC_RAW, &st) < 0) return archive_error(zip_get_error(archive_));
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) return error(kPasswordRequired);
    if ((st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method != ZIP_CM_STORE && st.comp_method != ZIP_CM_DEFLATE)
        return error(kMethodNotSupported);
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive_, entry.index, 0));
    if (!file) return archive_error(zip_get_error(archive_));
    std::array<char, 65536> buffer;
    std::uint64_t seen = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), buffer.data(), buffer.size());
        if (n < 0) return archive_error(zip_file_get_error(file.get()));
        if (n == 0) break;
        // Bytes beyond the declared size never reach the caller: the entry is damaged or a bomb.
        if (static_cast<std::uint64_t>(n) > entry.size - seen) return error(kInvalidChecksum);
        seen += static_cast<std::uint64_t>(n);
        KV_TRY(take(std::string_view(buffer.data(), static_cast<std::size_t>(n))));
    }
    if (seen != entry.size) return error(kInvalidChecksum);
    return {};
}

Result<std::string> SafeUnzip::read(const SafeEntry& entry) const {
    return within_memory([&]() -> Result<std::string> {
        std::string out;
        out.reserve(static_cast<std::size_t>(entry.size));
        KV_TRY(stream(entry, [&](std::string_view piece) -> Status {
            out.append(piece);
            return {};
        }));
        return out;
    });
}

}  // namespace kestrova
