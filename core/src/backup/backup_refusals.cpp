#include "backup/backup_refusals.h"

#include <sqlite3.h>

namespace kestrova::backup {
namespace {

constexpr std::string_view kUniqueFailed = "UNIQUE constraint failed: ";

std::string in_table(std::string_view table) {
    return "Bảng " + std::string(table) + " trong data.db của bản sao lưu";
}

// "t.a, t.b" as the database library names a key's columns, without the table: "a, b".
std::string key_columns(std::string_view named) {
    std::string out;
    while (!named.empty()) {
        const auto comma = named.find(", ");
        std::string_view column = named.substr(0, comma);
        if (const auto dot = column.find('.'); dot != std::string_view::npos) column.remove_prefix(dot + 1);
        if (!out.empty()) out += ", ";
        out += column;
        if (comma == std::string_view::npos) break;
        named.remove_prefix(comma + 2);
    }
    return out;
}

}  // namespace

Error missing_column(std::string_view table, std::string_view column) {
    return error(in_table(table) + " thiếu cột " + std::string(column) + ".");
}

Error unreadable_value(std::string_view table, std::string_view column, const std::optional<std::string>& key) {
    return error(in_table(table) + " có giá trị không đọc được ở cột " + std::string(column) +
                 (key ? " của dòng " + *key : std::string()) + ".");
}

Error refusal_in_table(std::string_view table, const std::string& failure) {
    if (is_storage_failure(failure)) return error(failure);
    if (failure.rfind(kUniqueFailed, 0) == 0)
        return error(in_table(table) + " có hai dòng cùng khóa (" +
                     key_columns(std::string_view(failure).substr(kUniqueFailed.size())) + ").");
    return error(in_table(table) + " có dòng không đọc được: " + failure);
}

bool is_storage_failure(std::string_view text) {
    for (int code : {SQLITE_FULL, SQLITE_IOERR, SQLITE_NOMEM, SQLITE_CANTOPEN, SQLITE_BUSY, SQLITE_LOCKED,
                     SQLITE_READONLY, SQLITE_CORRUPT, SQLITE_NOTADB})
        if (const std::string_view known = sqlite3_errstr(code);
            text == known || (text.starts_with(known) && text.substr(known.size()).starts_with(": ")))
            return true;
    return false;
}

}  // namespace kestrova::backup
