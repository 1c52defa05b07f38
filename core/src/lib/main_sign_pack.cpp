// Signs a catalog pack for testing with the pack key of this build:
//   kestrova-sign-pack SOURCE_DIR OUTPUT_PACK
// SOURCE_DIR holds manifest.json and any of report-catalog.json, laws-index.json and
// changelog.json; OUTPUT_PACK receives the manifest with its signature and those files.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "base/zip_writer.h"
#include "pack/pack_manifest.h"
#include "pack/pack_signature.h"

namespace {

using kestrova::Status;

kestrova::Result<std::string> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return kestrova::error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

Status sign_pack(const std::filesystem::path& source, const std::filesystem::path& output) {
    auto text = read_file(source / "manifest.json");
    if (!text) return text.take_error();
    auto manifest = kestrova::pack::parse_pack_manifest(*text);
    if (!manifest) return kestrova::error("manifest.json: " + manifest.error_text());
    manifest->signature = kestrova::pack::pack_signature(kestrova::pack::signed_text(*manifest));
    auto zip = kestrova::ZipWriter::create(output);
    if (!zip) return zip.take_error();
    KV_TRY(zip->add_bytes("manifest.json", kestrova::pack::pack_manifest_json(*manifest)));
    for (const char* name : {"report-catalog.json", "laws-index.json", "changelog.json"})
        if (std::filesystem::is_regular_file(source / name)) KV_TRY(zip->add_file(source / name, name));
    return zip->finish();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: kestrova-sign-pack SOURCE_DIR OUTPUT_PACK\n";
        return 2;
    }
    auto signed_pack = sign_pack(argv[1], argv[2]);
    if (!signed_pack) {
        std::cerr << signed_pack.error_text() << "\n";
        return 1;
    }
    return 0;
}
