#pragma once
// Reads the rows of a register's listing into described records.
#include <string>
#include <string_view>
#include <vector>

#include "database/record_columns.h"

namespace kestrova::assessment {

// "SELECT <the record's columns> " + `from_where_order`, with `param` bound to ?1;
// the first row that does not read fails the whole list.
template <record::Described S>
Result<std::vector<S>> select_records(const db::Db& conn, std::string_view from_where_order, const std::string& param) {
    KV_ASSIGN(auto stmt, db::Stmt::prepare(conn, "SELECT " + db::column_list<S>() + " " + std::string(from_where_order)));
    stmt.bind(1, param);
    std::vector<S> out;
    while (true) {
        KV_ASSIGN(bool row, stmt.step());
        if (!row) return out;
        KV_ASSIGN(auto record, db::read_fields<S>(stmt));
        out.push_back(std::move(record));
    }
}

}  // namespace kestrova::assessment
