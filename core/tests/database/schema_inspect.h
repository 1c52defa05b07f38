#pragma once
// Reads a database's shape and content back as lines of text for comparison.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "database/sqlite.h"

namespace kestrova::testing {

// Every row of a query as "a|b|c", NULL written as "∅"; `param` is bound to ?1.
inline std::vector<std::string> rows(const db::Db& conn, const std::string& sql,
                                     const std::optional<std::string>& param = std::nullopt) {
    auto stmt = db::Stmt::prepare(conn, sql);
    EXPECT_TRUE(stmt.ok()) << sql << ": " << (stmt.ok() ? "" : stmt.error_text());
    if (!stmt) return {};
    if (param) stmt->bind(1, *param);
    std::vector<std::string> out;
    int columns = sqlite3_column_count(stmt->handle());
    while (true) {
        auto more = stmt->step();
        EXPECT_TRUE(more.ok()) << sql << ": " << (more.ok() ? "" : more.error_text());
        if (!more || !*more) break;
        std::string line;
        for (int c = 0; c < columns; ++c) {
            if (c) line += "|";
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt->handle(), c));
            line += text ? text : "∅";
        }
        out.push_back(line);
    }
    return out;
}

inline std::string one(const db::Db& conn, const std::string& sql) {
    auto all = rows(conn, sql);
    return all.size() == 1 ? all[0] : "<" + std::to_string(all.size()) + " rows>";
}

inline std::vector<std::string> table_names(const db::Db& conn) {
    return rows(conn, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
}

// "name TYPE[ NOT NULL][ DEFAULT x][ PKn]" per column, in column order.
inline std::vector<std::string> column_shapes(const db::Db& conn, const std::string& table) {
    return rows(conn,
                "SELECT name || ' ' || type"
                " || CASE WHEN \"notnull\" THEN ' NOT NULL' ELSE '' END"
                " || CASE WHEN dflt_value IS NULL THEN '' ELSE ' DEFAULT ' || dflt_value END"
                " || CASE WHEN pk THEN ' PK' || pk ELSE '' END"
                " FROM pragma_table_xinfo(?1) ORDER BY cid",
                table);
}

// Column lists of the table's UNIQUE constraints, e.g. "session_id,stable_key".
inline std::vector<std::string> unique_constraints(const db::Db& conn, const std::string& table) {
    return rows(conn,
                "SELECT (SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_index_info(il.name) ORDER BY seqno))"
                " FROM pragma_index_list(?1) il WHERE il.origin = 'u' ORDER BY 1",
                table);
}

// "name ON table(col,col)" for every index made by CREATE INDEX; UNIQUE ones are marked.
inline std::vector<std::string> named_indexes(const db::Db& conn) {
    return rows(conn,
                "SELECT m.name || CASE WHEN il.\"unique\" THEN ' UNIQUE' ELSE '' END || ' ON ' || m.tbl_name || '('"
                " || (SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_index_info(m.name) ORDER BY seqno))"
                " || ')'"
                " FROM sqlite_master m JOIN pragma_index_list(m.tbl_name) il ON il.name = m.name"
                " WHERE m.type = 'index' AND m.sql IS NOT NULL ORDER BY m.name");
}

// "table.from -> parent.to" for every declared foreign key.
inline std::vector<std::string> foreign_keys(const db::Db& conn) {
    return rows(conn,
                "SELECT m.name || '.' || f.\"from\" || ' -> ' || f.\"table\" || '.' || f.\"to\""
                " || ' ' || f.on_update || '/' || f.on_delete"
                " FROM sqlite_master m JOIN pragma_foreign_key_list(m.name) f"
                " WHERE m.type = 'table' ORDER BY 1");
}

// The schema and every row of every table.
inline std::vector<std::string> dump(const db::Db& conn) {
    auto out = rows(conn, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name");
    for (const auto& table : table_names(conn)) {
        out.push_back("-- " + table);
        auto content = rows(conn, "SELECT * FROM \"" + table + "\" ORDER BY rowid");
        out.insert(out.end(), content.begin(), content.end());
    }
    return out;
}

}  // namespace kestrova::testing
