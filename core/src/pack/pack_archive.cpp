#include "pack/pack_archive.h"

#include <zip.h>

#include <array>
#include <memory>

#include "lib/utf8_lossy.h"
#include "lib/zip_error.h"

namespace kestrova::pack {
namespace {

struct ArchiveCloser {
    void operator()(zip_t* za) const { zip_discard(za); }
};
struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

std::string mebibytes(uint64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

class EntryReader {
public:
    explicit EntryReader(zip_t* za) : za_(za) {}

    // The inflated bytes of entry `index`; the limits count what inflating yields.
    Result<std::string> read(zip_uint64_t index, const std::string& name) {
        std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(za_, index, 0));
        if (!file) return error(zip_strerror(za_));
        std::string out;
        std::array<char, 65536> buffer;
        for (;;) {
            zip_int64_t n = zip_fread(file.get(), buffer.data(), buffer.size());
            if (n < 0) return error(zip_file_strerror(file.get()));
            if (n == 0) return out;
            auto got = static_cast<uint64_t>(n);
            if (out.size() + got > kMaxPackEntryBytes)
                return error("Một mục của pack vượt quá kích thước cho phép (tối đa " + mebibytes(kMaxPackEntryBytes) +
                             "): " + utf8_lossy(name));
            if (total_ + got > kMaxPackTotalBytes)
                return error("Pack vượt quá tổng dung lượng cho phép (tối đa " + mebibytes(kMaxPackTotalBytes) + ").");
            total_ += got;
            out.append(buffer.data(), static_cast<size_t>(n));
        }
    }

private:
    zip_t* za_;
    uint64_t total_ = 0;
};

Status keep_entry(PackContents& pack, const std::string& name, std::string bytes) {
    if (name == "manifest.json") {
        auto manifest = parse_pack_manifest(bytes);
        if (!manifest) return manifest.take_error();
        pack.manifest = std::move(*manifest);
    } else if (name == "changelog.json") {
        auto items = parse_changelog_json(bytes);
        if (!items) return items.take_error();
        pack.changelog_file_items = std::move(*items);
    } else if (name == "report-catalog.json") {
        pack.report_catalog = std::move(bytes);
    } else if (name == "laws-index.json") {
        pack.laws_index = std::move(bytes);
    }
    return {};
}

}  // namespace

Result<PackContents> read_pack(const std::filesystem::path& path) {
    int code = 0;
    std::unique_ptr<zip_t, ArchiveCloser> za(zip_open(path.c_str(), ZIP_RDONLY, &code));
    if (!za) return zip_code_error(code);
    zip_int64_t count = zip_get_num_entries(za.get(), 0);
    if (count < 0) return error(zip_strerror(za.get()));
    if (static_cast<uint64_t>(count) > kMaxPackEntries)
        return error("Pack có quá nhiều mục (tối đa " + std::to_string(kMaxPackEntries) + ").");
    EntryReader reader(za.get());
    PackContents pack;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        const char* raw_name = zip_get_name(za.get(), i, ZIP_FL_ENC_RAW);
        if (raw_name == nullptr) return error(zip_strerror(za.get()));
        std::string name(raw_name);
        auto bytes = reader.read(i, name);
        if (!bytes) return bytes.take_error();
        KV_TRY(keep_entry(pack, name, std::move(*bytes)));
    }
    return pack;
}

}  // namespace kestrova::pack
