#pragma once
// Whether the database library can open the database files a restore makes below the data
// folder, found before anything is written.
#include <filesystem>
#include <vector>

#include "base/result.h"

namespace kestrova::backup {

// The database library opens no database whose full path (absolute, its links followed)
// with "-journal" added, its rollback journal's name, is longer than the longest path its
// file layer takes. Each of `files`, named through `data_dir`, must fit so: else the restore
// is refused with "Đường dẫn của thư mục dữ liệu quá dài để khôi phục bản sao lưu (tối đa N
// byte): " + the data folder's full path, N being the longest full path of the data folder
// with which every one of them fits.
Status check_database_paths(const std::filesystem::path& data_dir, const std::vector<std::filesystem::path>& files);

}  // namespace kestrova::backup
