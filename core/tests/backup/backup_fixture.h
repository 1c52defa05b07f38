#pragma once
// A data folder driven through the command table, and what tests compare of it: every
// file below it by relative path, and every row of its database as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/zip_writer.h"
#include "commands/command_table.h"
#include "database/schema.h"
#include "database/sqlite.h"
#include "json/reader.h"
#include "test_support.h"

namespace kestrova::testing {

namespace fs = std::filesystem;

// Relative path -> content of every file below `folder`; a link shows as "-> target".
inline std::map<std::string, std::string> tree(const fs::path& folder) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const auto relative = fs::relative(it->path(), folder).string();
        if (it->is_symlink()) files[relative] = "-> " + fs::read_symlink(it->path()).string();
        else if (it->is_regular_file()) files[relative] = read_file(it->path());
    }
    return files;
}

// Relative path of every folder below `folder`, links not followed.
inline std::set<std::string> folders_below(const fs::path& folder) {
    std::set<std::string> folders;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (!it->is_symlink() && it->is_directory()) folders.insert(fs::relative(it->path(), folder).string());
    return folders;
}

// Every row of every table, as "table|value|value…", sorted.
inline std::vector<std::string> database_rows(const fs::path& file) {
    std::vector<std::string> rows;
    auto db = db::Db::open(file);
    EXPECT_TRUE(db.ok());
    if (!db.ok()) return rows;
    std::vector<std::string> tables;
    {
        auto names = db::Stmt::prepare(*db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        EXPECT_TRUE(names.ok()) << names.error_text();
        if (!names.ok()) return rows;
        while (*names->step()) tables.push_back(*names->text(0));
    }
    for (const auto& table : tables) {
        auto stmt = db::Stmt::prepare(*db, "SELECT * FROM \"" + table + "\"");
        if (!stmt.ok()) continue;
        const int columns = sqlite3_column_count(stmt->handle());
        while (*stmt->step()) {
            std::string row = table;
            for (int c = 0; c < columns; ++c) {
                const auto* text = sqlite3_column_text(stmt->handle(), c);
                row += "|" + (text ? std::string(reinterpret_cast<const char*>(text)) : std::string("∅"));
            }
            rows.push_back(row);
        }
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

inline std::string archive_bytes(const fs::path& scratch, const std::vector<std::pair<std::string, std::string>>& entries) {
    const auto path = scratch / ".made.zip";
    auto zip = ZipWriter::create(path);
    EXPECT_TRUE(zip.ok());
    for (const auto& [name, bytes] : entries) EXPECT_TRUE(zip->add_bytes(name, bytes).ok()) << name;
    EXPECT_TRUE(zip->finish().ok());
    std::string bytes = read_file(path);
    fs::remove(path);
    return bytes;
}

// The bytes of the database file at `path` (made when missing) once `change` ran on it;
// the file goes afterwards.
inline std::string database_file_bytes(const fs::path& path, const std::function<void(db::Db&)>& change) {
    {
        auto db = db::Db::open(path);
        EXPECT_TRUE(db.ok());
        if (db.ok()) change(*db);
    }
    std::string bytes = read_file(path);
    fs::remove(path);
    return bytes;
}

inline void run_script(db::Db& db, const std::string& script) {
    EXPECT_TRUE(db.exec_script(script.c_str()).ok()) << script;
}

// The bytes of a database file made by `script`.
inline std::string database_made_by(const fs::path& scratch, const std::string& script) {
    return database_file_bytes(scratch / ".made.db", [&](db::Db& db) { run_script(db, script); });
}

// The bytes of a database file of this program's whole schema, then changed by `script`.
inline std::string our_database_made_by(const fs::path& scratch, const std::string& script) {
    return database_file_bytes(scratch / ".ours.db", [&](db::Db& db) {
        EXPECT_TRUE(database::bring_schema_up_to_date(db).ok());
        run_script(db, script);
    });
}

// The bytes of a database file of this program's schema whose one row is the company `name`.
inline std::string database_bytes(const fs::path& scratch, const std::string& name) {
    return our_database_made_by(scratch, "INSERT INTO company (id, name) VALUES ('c', '" + name + "');");
}

// The names of the companies the database holds.
inline std::vector<std::string> company_names(const fs::path& file) {
    std::vector<std::string> names;
    auto db = db::Db::open(file);
    EXPECT_TRUE(db.ok());
    if (!db.ok()) return names;
    auto rows = db::Stmt::prepare(*db, "SELECT name FROM company ORDER BY name");
    EXPECT_TRUE(rows.ok()) << rows.error_text();
    while (rows.ok() && *rows->step()) names.push_back(*rows->text(0));
    return names;
}

struct DataFolder {
    TestServices env;
    commands::CommandTable table = commands::make_command_table();

    const fs::path& root() const { return env.root.path(); }
    fs::path data() const { return env.data_dir(); }

    commands::Reply call(std::string_view name, const json::Value& args) {
        auto r = commands::invoke_handler(table, env.services, name, commands::Payload(args));
        EXPECT_TRUE(r.has_value()) << name;
        return r.value_or(commands::Reply{false, "not handled"});
    }
    commands::Reply call(std::string_view name, std::initializer_list<std::pair<const std::string, json::Value>> args) {
        return call(name, json::Value(json::Object(args)));
    }
    json::Value ok(std::string_view name, std::initializer_list<std::pair<const std::string, json::Value>> args) {
        auto r = call(name, args);
        EXPECT_TRUE(r.ok) << name << ": " << r.body;
        auto parsed = json::parse(r.body);
        return parsed.ok() ? *parsed : json::Value();
    }

    // A session with three answers and two evidence files attached through the commands,
    // closed with its snapshot; a feedback item with an attached file; and a file in each
    // other folder that a backup carries.
    void seed() {
        auto session = ok("cmd_create_session", {{"name", json::Value("Kiểm tra")}, {"periodLabel", json::Value("2026")}});
        const std::string session_id = session.find("id")->as_string();
        std::vector<std::string> responses;
        for (const char* key : {"VN::A::1", "VN::A::2", "VN::B::1"}) {
            auto r = ok("cmd_save_response", {{"sessionId", json::Value(session_id)}, {"stableKey", json::Value(key)},
                                               {"response", json::Value("PASS")}, {"notes", json::Value("ghi chú")}});
            responses.push_back(r.find("id")->as_string());
        }
        const auto scan = root() / "chứng từ.pdf";
        write_file(scan, std::string(5000, 'p') + "scan");
        const auto photo = root() / "photo.jpg";
        write_file(photo, "jpeg bytes");
        ok("cmd_attach_evidence", {{"responseId", json::Value(responses[0])}, {"sourcePath", json::Value(scan.string())}});
        ok("cmd_attach_evidence", {{"responseId", json::Value(responses[1])}, {"sourcePath", json::Value(photo.string())}});
        ok("cmd_close_session", {{"id", json::Value(session_id)}, {"catalogTotal", json::Value(int64_t{3})}});
        auto item = ok("cmd_create_feedback", {{"input", json::Value(json::Object{{"category", json::Value("BUG")},
                                                                                   {"title", json::Value("Lỗi")}})}});
        const auto note = root() / "ghi chú.txt";
        write_file(note, "feedback attachment");
        ok("cmd_attach_feedback_file", {{"feedbackId", json::Value(item.find("id")->as_string())},
                                        {"sourcePath", json::Value(note.string())},
                                        {"fileType", json::Value("text")}});
        write_file(data() / "catalog" / "report-catalog.json", "{\"catalog\":1}");
        write_file(data() / "templates" / "t1" / "form.docx", "form");
        write_file(data() / "snapshots" / session_id / "snapshot-1.json", "{}");
        write_file(data() / "session_reports" / "report.pdf", "report");
        write_file(data() / "feedback" / "f1" / "a.txt", "feedback file");
    }

    // The folders below the data folder, without the backups' and the backup work's.
    std::set<std::string> folders() const {
        auto all = folders_below(data());
        std::erase_if(all, [](const std::string& name) {
            return name.rfind("backups", 0) == 0 || name.rfind(".backup-work", 0) == 0;
        });
        return all;
    }

    // The files below the data folder, without the database's own files, the backups and
    // the installation's machine id, which no backup carries.
    std::map<std::string, std::string> files() const {
        auto all = tree(data());
        for (auto it = all.begin(); it != all.end();) {
            const auto& name = it->first;
            if (name.rfind("data.db", 0) == 0 || name.rfind("backups", 0) == 0 || name == "machine-id")
                it = all.erase(it);
            else ++it;
        }
        return all;
    }
};

}  // namespace kestrova::testing
