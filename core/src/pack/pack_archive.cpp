#include "pack/pack_archive.h"

#include "base/utf8_lossy.h"
#include "base/zip_reader.h"

namespace kestrova::pack {
namespace {

std::string mebibytes(uint64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// The inflated bytes of one entry; the limits count what inflating yields, `total`
// over the whole pack.
Result<std::string> read_entry(const ZipReader& zip, const ZipEntry& entry, uint64_t& total) {
    std::string out;
    auto streamed = zip.read_pieces(entry.index, [&](std::string_view piece) -> Status {
        if (out.size() + piece.size() > kMaxPackEntryBytes)
            return error("Một mục của pack vượt quá kích thước cho phép (tối đa " + mebibytes(kMaxPackEntryBytes) +
                         "): " + utf8_lossy(entry.name));
        if (total + piece.size() > kMaxPackTotalBytes)
            return error("Pack vượt quá tổng dung lượng cho phép (tối đa " + mebibytes(kMaxPackTotalBytes) + ").");
        total += piece.size();
        out.append(piece);
        return {};
    });
    if (!streamed) return streamed.take_error();
    return out;
}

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
    auto zip = ZipReader::open(path);
    if (!zip) return zip.take_error();
    // Counted before any name is read, so that a huge directory costs nothing.
    auto count = zip->entry_count();
    if (!count) return count.take_error();
    if (*count > kMaxPackEntries)
        return error("Pack có quá nhiều mục (tối đa " + std::to_string(kMaxPackEntries) + ").");
    auto entries = zip->entries();
    if (!entries) return entries.take_error();
    uint64_t total = 0;
    PackContents pack;
    for (const auto& entry : *entries) {
        auto bytes = read_entry(*zip, entry, total);
        if (!bytes) return bytes.take_error();
        KV_TRY(keep_entry(pack, entry.name, std::move(*bytes)));
    }
    return pack;
}

}  // namespace kestrova::pack
