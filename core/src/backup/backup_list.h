#pragma once
// The archives of the data folder's backups folder, as the settings and home views show them.
#include <cstdint>
#include <string>
#include <vector>

#include "base/record.h"
#include "base/result.h"
#include "base/services.h"

namespace kestrova::backup {

struct BackupFileInfo {
    std::string path;
    std::string file_name;
    std::string modified_at;
    std::int64_t size_bytes;
    bool is_auto;  // named as the exit backup names its archives
};

constexpr auto describe(record::Tag<BackupFileInfo>) {
    using record::field;
    using S = BackupFileInfo;
    return record::Description{"BackupFileInfo",
                               std::tuple{field("path", &S::path), field("fileName", &S::file_name),
                                          field("modifiedAt", &S::modified_at), field("sizeBytes", &S::size_bytes),
                                          field("auto", &S::is_auto)}};
}

// Every ".zip" item of the backups folder (links followed), newest modification first;
// empty when the folder does not exist. An item whose metadata cannot be read fails the
// whole list with the system's text.
Result<std::vector<BackupFileInfo>> list_auto_backups(const Services& services);

}  // namespace kestrova::backup
