#pragma once
// Why a backup's database is refused, in the words the restore answers with.
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace kestrova::backup {

inline constexpr const char* kNoDatabaseInBackup = "Không tìm thấy data.db trong bản sao lưu.";
inline constexpr const char* kNotOurDatabase = "Không tìm thấy dữ liệu của chương trình trong data.db của bản sao lưu.";

// "Bảng T trong data.db của bản sao lưu thiếu cột C."
Error missing_column(std::string_view table, std::string_view column);

// "Bảng T trong data.db của bản sao lưu có giá trị không đọc được ở cột C của dòng K.",
// without " của dòng K" when the row's key is not given.
Error unreadable_value(std::string_view table, std::string_view column, const std::optional<std::string>& key);

// A failure met while the rows of `table` were taken or read, from the database library or
// a record reader: a failure of the disk or the system keeps its text; two rows with one
// key give "Bảng T trong data.db của bản sao lưu có hai dòng cùng khóa (C, …)."; anything
// else "Bảng T trong data.db của bản sao lưu có dòng không đọc được: " + the text.
Error refusal_in_table(std::string_view table, const std::string& failure);

// Whether a failure of the database library comes from the disk or the system (a full
// disk, an I/O error, a damaged file) rather than from what the file holds; its text may
// name the file after ": ".
bool is_storage_failure(std::string_view text);

}  // namespace kestrova::backup
