#include "database/pending_file_moves.h"

#include <gtest/gtest.h>

#include "database/open_database.h"
#include "database/settings.h"
#include "test_support.h"

using namespace kestrova;
using database::FileMove;
using kestrova::testing::read_file;
using kestrova::testing::write_file;

namespace {

class PendingFileMoves : public ::testing::Test {
protected:
    kestrova::testing::TestServices env;

    db::Db open() {
        auto opened = database::open_database(env.services);
        EXPECT_TRUE(opened.ok()) << opened.error_text();
        return std::move(*opened);
    }
    std::string pending(const db::Db& db) {
        auto value = database::get_setting(db, database::settings::kPendingFileMoves);
        return value.ok() && *value ? **value : "∅";
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(env.data_dir() / name); }
};

struct RecoveryCase {
    std::string name;
    bool ready;
    bool temporary_written;
    // The target's text after the next open.
    std::string target_after;
};

TEST_F(PendingFileMoves, TheNextOpenFinishesReadyMovesAndUndoesTheOthers) {
    const std::vector<RecoveryCase> cases{
        {"ready, not yet moved", true, true, "new"},
        {"ready, already moved", true, false, "old"},
        {"not ready, written", false, true, "old"},
        {"not ready, never written", false, false, "old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            db::Db db = open();
            write_file(env.data_dir() / "catalog" / "a.json", "old");
            if (c.temporary_written) write_file(env.data_dir() / "catalog" / ".a.json.1.tmp", "new");
            ASSERT_TRUE(
                database::record_file_moves(db, {FileMove{"catalog/.a.json.1.tmp", "catalog/a.json"}}, c.ready).ok());
        }
        db::Db db = open();
        EXPECT_EQ(read_file(env.data_dir() / "catalog" / "a.json"), c.target_after);
        EXPECT_FALSE(exists("catalog/.a.json.1.tmp"));
        EXPECT_EQ(pending(db), "");
    }
}

TEST_F(PendingFileMoves, ARecordLeadingOutOfTheDataFolderIsNotFollowed) {
    write_file(env.root.path() / "outside.txt", "keep");
    for (const std::string& temporary : {std::string("../outside.txt"), (env.root.path() / "outside.txt").string()}) {
        SCOPED_TRACE(temporary);
        {
            db::Db db = open();
            ASSERT_TRUE(database::record_file_moves(db, {FileMove{temporary, "catalog/a.json"}}, false).ok());
        }
        db::Db db = open();
        EXPECT_EQ(read_file(env.root.path() / "outside.txt"), "keep");
        EXPECT_FALSE(database::finish_file_moves(db, env.data_dir()).ok());
        ASSERT_TRUE(database::clear_file_moves(db).ok());
    }
}

TEST_F(PendingFileMoves, ATransactionInsideAnotherIsPartOfIt) {
    db::Db db = open();
    ASSERT_TRUE(db.exec_script("CREATE TABLE t (v TEXT)").ok());
    {
        auto outer = db::Tx::begin(db);
        ASSERT_TRUE(outer.ok()) << outer.error_text();
        ASSERT_TRUE(db.exec_script("INSERT INTO t VALUES ('outer')").ok());
        {
            auto kept = db::Tx::begin(db);
            ASSERT_TRUE(kept.ok()) << kept.error_text();
            ASSERT_TRUE(db.exec_script("INSERT INTO t VALUES ('kept')").ok());
            ASSERT_TRUE(kept->commit().ok());
        }
        {
            auto dropped = db::Tx::begin(db);
            ASSERT_TRUE(dropped.ok());
            ASSERT_TRUE(db.exec_script("INSERT INTO t VALUES ('dropped')").ok());
        }
        ASSERT_TRUE(outer->commit().ok());
    }
    EXPECT_EQ(db::query_count(db, "SELECT COUNT(*) FROM t WHERE v IN ('outer', 'kept')").value(), 2);
    EXPECT_EQ(db::query_count(db, "SELECT COUNT(*) FROM t").value(), 2);
    {
        auto outer = db::Tx::begin(db);
        auto inner = db::Tx::begin(db);
        ASSERT_TRUE(db.exec_script("INSERT INTO t VALUES ('inner')").ok());
        ASSERT_TRUE(inner->commit().ok());
    }
    EXPECT_EQ(db::query_count(db, "SELECT COUNT(*) FROM t").value(), 2);
}

}  // namespace
