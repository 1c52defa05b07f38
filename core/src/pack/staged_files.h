#pragma once
// Files written into one folder under temporary names, then put in place together:
// until commit() nothing under their own names changes, and temporary files that
// were not put in place are removed.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.h"
#include "base/services.h"

namespace kestrova::pack {

class StagedFiles {
public:
    StagedFiles(std::filesystem::path folder, const Services& services)
        : folder_(std::move(folder)), services_(services) {}
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;
    ~StagedFiles();

    // Creates the folder when missing and writes the bytes to a temporary file, synced to disk.
    Status add(std::string_view name, std::string_view bytes);
    // Renames every temporary file over its name, in the order added.
    Status commit();

private:
    std::filesystem::path folder_;
    const Services& services_;
    // (temporary path, final path), not yet renamed.
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> pending_;
};

}  // namespace kestrova::pack
