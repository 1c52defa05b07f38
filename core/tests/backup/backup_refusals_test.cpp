// A failure of the disk or the system keeps its own text, named file and all; only a failure
// that comes from what the file holds is taken for the file's.
#include "backup/backup_refusals.h"

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

TEST(StorageFailure, IsToldApartFromWhatTheFileHolds) {
    const std::pair<const char*, bool> cases[] = {
        {"database or disk is full", true},
        {"unable to open database file", true},
        {"unable to open database file: /data/.backup-work/restore-x/received/data.db", true},
        {"disk I/O error", true},
        {"file is not a database", true},
        {"unable to open database filex", false},
        {"no such table: sessions", false},
        {"", false},
    };
    for (const auto& [text, storage] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(backup::is_storage_failure(text), storage);
    }
}

}  // namespace
