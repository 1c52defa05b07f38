#pragma once
// The private folder of this run (mode 0700) that the page's temporary files go
// to, inside the application's cache folder; removed with its contents at the end.
#include <filesystem>
#include <optional>

#include "base/result.h"

namespace kestrova::platform {

class PasteFolder {
public:
    explicit PasteFolder(std::optional<std::filesystem::path> parent) : parent_(std::move(parent)) {}
    ~PasteFolder();
    PasteFolder(const PasteFolder&) = delete;
    PasteFolder& operator=(const PasteFolder&) = delete;

    // Created on first use.
    Result<std::filesystem::path> get();

private:
    std::optional<std::filesystem::path> parent_;
    std::optional<std::filesystem::path> folder_;
};

}  // namespace kestrova::platform
