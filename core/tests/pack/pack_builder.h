#pragma once
// Builds catalog pack archives for tests: a manifest signed with the build's key, any
// entries in order, and faults made in the archive's bytes (repeated names, a broken
// checksum, a size that the headers understate).
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/zip_writer.h"
#include "pack/pack_signature.h"
#include "test_support.h"

namespace kestrova::testing {

struct TestManifest {
    std::string format = "zel-pack-v1";
    std::string version_label = "2026.07";
    std::optional<std::string> pack_type = "CATALOG_UPDATE";
    std::string issued_at = "2026-07-01T00:00:00+00:00";
    // The manifest's own changelog member as JSON text; none leaves it out.
    std::optional<std::string> changelog_json = std::nullopt;
};

// The text the signature covers, written out by hand (plain ASCII values only).
inline std::string signed_text_of(const TestManifest& m) {
    return R"({"format":")" + m.format + R"(","issued_at":")" + m.issued_at + R"(","pack_type":")" +
           m.pack_type.value_or("") + R"(","version_label":")" + m.version_label + R"("})";
}

inline std::string signature_of(const TestManifest& m) { return pack::pack_signature(signed_text_of(m)); }

// manifest.json with `signature_json` as the signature member's JSON text ("null",
// "\"ab…\""); none leaves the member out. One member per line.
inline std::string manifest_json(const TestManifest& m, const std::optional<std::string>& signature_json) {
    std::string text = "{\n  \"format\": \"" + m.format + "\",\n  \"version_label\": \"" + m.version_label + "\",\n";
    if (m.pack_type) text += "  \"pack_type\": \"" + *m.pack_type + "\",\n";
    if (signature_json) text += "  \"signature\": " + *signature_json + ",\n";
    if (m.changelog_json) text += "  \"changelog\": " + *m.changelog_json + ",\n";
    return text + "  \"issued_at\": \"" + m.issued_at + "\"\n}\n";
}

inline std::string signed_manifest(const TestManifest& m) { return manifest_json(m, "\"" + signature_of(m) + "\""); }

struct PackEntry {
    std::string name;
    std::string bytes;
};

// Little-endian fields of the archive's headers.
inline uint32_t read_le32(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}
inline void write_le32(std::string& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i) & 0xff);
}
inline uint16_t read_le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// Calls `f(central_offset, local_offset)` for every central-directory record named `name`.
template <typename F>
void for_each_header(const std::string& zip, const std::string& name, F f) {
    size_t end = zip.size() - 22;
    uint16_t count = read_le16(zip, end + 10);
    size_t at = read_le32(zip, end + 16);
    for (uint16_t i = 0; i < count; ++i) {
        uint16_t name_length = read_le16(zip, at + 28);
        uint16_t extra = read_le16(zip, at + 30);
        uint16_t comment = read_le16(zip, at + 32);
        if (zip.compare(at + 46, name_length, name) == 0) f(at, read_le32(zip, at + 42));
        at += 46 + name_length + extra + comment;
    }
}

// The archive with the entries in order. A repeated name is first written under a
// stand-in of the same length, which is then renamed in the archive's bytes.
inline std::string pack_bytes(const std::filesystem::path& scratch, const std::vector<PackEntry>& entries) {
    std::map<std::string, int> seen;
    std::vector<std::pair<std::string, std::string>> renames;
    auto zip = ZipWriter::create(scratch);
    EXPECT_TRUE(zip.ok());
    for (const auto& e : entries) {
        std::string name = e.name;
        if (int n = seen[e.name]++; n > 0) {
            name.back() = static_cast<char>('0' + n);
            renames.emplace_back(name, e.name);
        }
        EXPECT_TRUE(zip->add_bytes(name, e.bytes).ok()) << name;
    }
    EXPECT_TRUE(zip->finish().ok());
    std::string bytes = read_file(scratch);
    for (const auto& [stand_in, real] : renames)
        for (size_t at = bytes.find(stand_in); at != std::string::npos; at = bytes.find(stand_in, at + 1))
            bytes.replace(at, real.size(), real);
    return bytes;
}

// A ZIP archive without entries: only its end record.
inline std::string empty_zip() { return std::string("PK\x05\x06", 4) + std::string(18, '\0'); }

// Flips the stored checksum of the entry in both of its headers.
inline void break_checksum(std::string& zip, const std::string& name) {
    for_each_header(zip, name, [&](size_t central, size_t local) {
        write_le32(zip, central + 16, ~read_le32(zip, central + 16));
        write_le32(zip, local + 14, ~read_le32(zip, local + 14));
    });
}

// States `size` as the entry's unpacked size in both of its headers.
inline void understate_size(std::string& zip, const std::string& name, uint32_t size) {
    for_each_header(zip, name, [&](size_t central, size_t local) {
        write_le32(zip, central + 24, size);
        write_le32(zip, local + 22, size);
    });
}

}  // namespace kestrova::testing
