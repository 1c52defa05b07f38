// The order in which a restore's changes reach their disks, read off a trace of its calls:
// a change is on its disk (its folder flushed) before a later step relies on it. A file
// system that keeps no order of its own, as FAT and exFAT on a removable disk, could
// otherwise keep a later change and lose an earlier one that the undo needs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "change_trace.h"
#include "database/swap_journal.h"
#include "kill_at_step.h"
#include "restore_states.h"

using namespace kestrova;
using namespace kestrova::testing;

namespace {

// Which of the swap's moments a trace reached.
struct Reached {
    bool journal = false;      // the journal put in place
    bool replacement = false;  // a staged file put over or beside the old ones
    bool commit = false;       // data.db put in place
    bool journal_gone = false;
};

// Walks a trace keeping the folders whose changes are not flushed yet, and checks at each
// moment that what it relies on is flushed:
// - the journal: everything before it, the staged trees, the marks and the folders made;
// - each staged file put in place: everything but the earlier such puts, the old files set
//   aside among it;
// - the commit, and the journal's removal: everything.
class FlushOrder {
public:
    explicit FlushOrder(std::string outside) : outside_(std::move(outside)) {}

    Reached check(const std::vector<TracedCall>& trace) {
        Reached reached;
        for (const auto& call : trace) {
            if (call.kind == TracedCall::Kind::flush) {
                unflushed_.erase(call.folders.front());
                continue;
            }
            if (call.kind == TracedCall::Kind::flush_disk) {
                std::erase_if(unflushed_, [&](const auto& folder) { return folder.second == call.disks.front(); });
                continue;
            }
            const bool rename = call.folders.size() == 2;
            if (call.name == database::kSwapJournal) {
                expect_flushed(rename ? "the journal put in place" : "the journal removed", call.folders);
                (rename ? reached.journal : reached.journal_gone) = true;
                // Made in a folder and moved out of it, it leaves nothing there to rely on.
                if (rename) {
                    unflushed_.erase(call.folders.front());
                    unflushed_[call.folders.back()] = call.disks.back();
                    continue;
                }
            } else if (rename && staged(call.folders[0]) && !in_staging(call.folders[1])) {
                const bool commit = call.name == "data.db";
                expect_flushed(commit ? "the commit" : "a staged file put in place " + call.name, call.folders,
                               commit ? std::set<std::string>{} : by_puts_);
                (commit ? reached.commit : reached.replacement) = true;
                by_puts_.insert(call.folders.begin(), call.folders.end());
            }
            for (std::size_t i = 0; i < call.folders.size(); ++i) unflushed_[call.folders[i]] = call.disks[i];
        }
        return reached;
    }

private:
    static bool staged(const std::string& folder) {
        static const std::regex tree(R"((/\.backup-work/restore-[^/]+|/\.kestrova-restore-[^/]+)/new(/|$))");
        return std::regex_search(folder, tree);
    }
    static bool in_staging(const std::string& folder) {
        return folder.find("/.backup-work/") != std::string::npos || folder.find("/.kestrova-restore-") != std::string::npos;
    }
    // What nothing relies on: temporary files, and the backup's own database as received.
    bool passed_over(const std::string& folder) const {
        static const std::regex received(R"(/\.backup-work/restore-[^/]+/received(/|$))");
        return folder.starts_with(outside_) || std::regex_search(folder, received);
    }

    void expect_flushed(const std::string& moment, const std::vector<std::string>& own,
                        const std::set<std::string>& allowed = {}) const {
        for (const auto& [folder, disk] : unflushed_) {
            if (passed_over(folder) || allowed.contains(folder)) continue;
            if (std::find(own.begin(), own.end(), folder) != own.end()) continue;
            ADD_FAILURE() << moment << ": " << folder << " holds a change not flushed";
        }
    }

    std::string outside_;
    std::map<std::string, dev_t> unflushed_;  // with its disk
    std::set<std::string> by_puts_;
};

class RestoreFlushOrder : public ::testing::TestWithParam<Folders> {};

// A whole restore, evidence landing in folders the old data lacks.
TEST_P(RestoreFlushOrder, FlushesEachChangeBeforeAStepReliesOnIt) {
    Restore restore(3, 2000, GetParam());
    restore.back_to_old_state();
    const char* tmpdir = std::getenv("TMPDIR");
    const std::string kept = tmpdir ? tmpdir : "";
    const auto trace = traced_calls([&] { restore.restore_in_child(); });
    if (tmpdir) ::setenv("TMPDIR", kept.c_str(), 1);
    else ::unsetenv("TMPDIR");
    const Reached reached = FlushOrder(fs::canonical(restore.outside).string()).check(trace);
    EXPECT_TRUE(reached.journal);
    EXPECT_TRUE(reached.replacement);
    EXPECT_TRUE(reached.commit);
    EXPECT_TRUE(reached.journal_gone);
    EXPECT_EQ(restore.files(), restore.new_state.files);
}

// A restore killed at each change while its journal stands: the start that finishes or
// undoes it has flushed all it changed before the journal goes.
TEST_P(RestoreFlushOrder, ARecoveryFlushesAllItChangedBeforeItsJournalGoes) {
    Restore restore(3, 2000, GetParam());
    int recoveries = 0;
    bool finished = false;
    for (int step = 1; step <= 400 && !finished; ++step) {
        SCOPED_TRACE("killed before change " + std::to_string(step));
        finished = !restore.restore_killed_before(step);
        if (!database::swap_interrupted(restore.folder.data())) continue;
        ++recoveries;
        const auto trace = traced_calls([&] { ASSERT_TRUE(commands::open_store(restore.folder.env.services).ok()); });
        EXPECT_TRUE(FlushOrder(fs::canonical(restore.outside).string()).check(trace).journal_gone);
        restore.expect_old_or_new_after_the_next_open();
    }
    EXPECT_TRUE(finished);
    EXPECT_GT(recoveries, 5);
}

INSTANTIATE_TEST_SUITE_P(EvidenceAndTemplates, RestoreFlushOrder, ::testing::Values(Folders::Own, Folders::Linked),
                         folders_name);

}  // namespace
