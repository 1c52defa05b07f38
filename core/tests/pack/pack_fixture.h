#pragma once
// A data folder whose official VN_LAW library holds K::1 and K::2, with pack files
// written beside it and imported through the command.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "library/library_fixture.h"
#include "pack/pack_builder.h"

namespace kestrova::testing {

// The catalog a pack brings: K::1 and K::2 stay, K::3 is new.
inline std::string pack_catalog() { return test_catalog(std::nullopt, {{"K::1"}, {"K::2"}, {"K::3"}}, "v2"); }

inline const std::string kLawsIndex = R"({"laws":[{"code":"39/2016/NĐ-CP"}]})";

// A signed manifest, the catalog and the legal register.
inline std::vector<PackEntry> full_pack(const TestManifest& m = {}) {
    return {{"manifest.json", signed_manifest(m)},
            {"report-catalog.json", pack_catalog()},
            {"laws-index.json", kLawsIndex}};
}

class PackFixture : public LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        ok("cmd_ensure_official_library",
           args({{"catalogJson", test_catalog(std::nullopt, {{"K::1"}, {"K::2"}}, "v1")}}));
    }

    std::filesystem::path pack_path() const { return env.root.path() / "update.zel-pack"; }
    std::filesystem::path catalog_dir() const { return env.data_dir() / "catalog"; }

    std::string build(const std::vector<PackEntry>& entries) {
        return pack_bytes(env.root.path() / "scratch.zip", entries);
    }

    commands::Reply import_bytes(const std::string& bytes) {
        write_file(pack_path(), bytes);
        return call("cmd_import_catalog_pack", args({{"path", pack_path().string()}}));
    }
    commands::Reply import(const std::vector<PackEntry>& entries) { return import_bytes(build(entries)); }

    // The names in the catalog folder, temporary ones included.
    std::vector<std::string> catalog_files() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(catalog_dir(), ec))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> official_keys() {
        return rows(db(),
                    "SELECT stable_key FROM requirements WHERE library_id = "
                    "(SELECT value FROM settings WHERE key = 'official_library_id') ORDER BY stable_key");
    }
};

}  // namespace kestrova::testing
