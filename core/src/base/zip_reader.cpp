#include "base/zip_reader.h"

#include <zip.h>

#include <array>
#include <memory>

#include "base/source_file.h"
#include "base/zip_error.h"

namespace kestrova {
namespace {

struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

}  // namespace

Result<ZipReader> ZipReader::open(const std::filesystem::path& archive) {
    KV_ASSIGN(auto source, SourceFile::open(archive, SourceTexts{zip_code_error(ZIP_ER_NOENT).text}));
    Fd fd = std::move(source).take_fd();
    int code = 0;
    zip_t* za = zip_fdopen(fd.get(), 0, &code);
    if (za == nullptr) return zip_code_error(code);
    (void)fd.release();  // the archive owns it now
    return ZipReader(za);
}

ZipReader::~ZipReader() {
    if (archive_ != nullptr) zip_discard(archive_);
}

Result<std::uint64_t> ZipReader::entry_count() const {
    zip_int64_t count = zip_get_num_entries(archive_, 0);
    if (count < 0) return error(zip_strerror(archive_));
    return static_cast<std::uint64_t>(count);
}

Result<std::vector<ZipEntry>> ZipReader::entries() const {
    zip_int64_t count = zip_get_num_entries(archive_, 0);
    if (count < 0) return error(zip_strerror(archive_));
    std::vector<ZipEntry> out;
    out.reserve(static_cast<std::size_t>(count));
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive_, i, ZIP_FL_ENC_RAW, &st) < 0) return error(zip_strerror(archive_));
        out.push_back(ZipEntry{st.name, st.size, i});
    }
    return out;
}

Result<std::string> ZipReader::read(std::string_view name, std::uint64_t max_size) const {
    std::string entry(name);
    zip_int64_t index = zip_name_locate(archive_, entry.c_str(), ZIP_FL_ENC_RAW);
    if (index < 0) return error(zip_strerror(archive_));
    std::string out;
    auto streamed = read_pieces(static_cast<std::uint64_t>(index), [&](std::string_view piece) -> Status {
        if (out.size() + piece.size() > max_size)
            return error("ZIP entry " + entry + " is larger than " + std::to_string(max_size) + " bytes");
        out.append(piece);
        return {};
    });
    if (!streamed) return streamed.take_error();
    return out;
}

Status ZipReader::read_pieces(std::uint64_t index, const std::function<Status(std::string_view)>& take) const {
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive_, index, 0));
    if (!file) return error(zip_strerror(archive_));
    std::array<char, 65536> buffer;
    for (;;) {
        zip_int64_t n = zip_fread(file.get(), buffer.data(), buffer.size());
        if (n < 0) return error(zip_file_strerror(file.get()));
        if (n == 0) return {};
        KV_TRY(take(std::string_view(buffer.data(), static_cast<std::size_t>(n))));
    }
}

}  // namespace kestrova
