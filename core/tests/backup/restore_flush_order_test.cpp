// The order in which a restore's changes reach their disks, read off a trace of its calls:
// a change is on its disk (its folder flushed) before a later step relies on it. A file
// system that keeps no order of its own, as FAT and exFAT on a removable disk, could
// otherwise keep a later change and lose an earlier one that the undo needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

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

// Walks a trace keeping the changes not flushed yet, by folder, and checks at each moment
// that what it relies on is flushed:
// - the journal: everything before it, the staged trees, the marks and the folders made;
// - each staged file put in place: everything but the earlier such puts, the old files set
//   aside among it, with the folders they left;
// - the commit, and the journal's removal: everything.
// A file made in a folder and moved out of it before that folder's flush leaves nothing
// there to rely on.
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
                std::erase_if(unflushed_, [&](const auto& folder) { return folder.second.disk == call.disks.front(); });
                continue;
            }
            const bool rename = call.folders.size() == 2;
            const bool made_and_gone = rename && forget_making(call.folders.front(), call.from);
            bool put = false;
            if (call.name == database::kSwapJournal) {
                expect_flushed(rename ? "the journal put in place" : "the journal removed", false);
                (rename ? reached.journal : reached.journal_gone) = true;
            } else if (rename && staged(call.folders[0]) && !in_staging(call.folders[1])) {
                const bool commit = call.name == "data.db";
                expect_flushed(commit ? "the commit" : "a staged file put in place " + call.name, !commit);
                (commit ? reached.commit : reached.replacement) = true;
                put = !commit;
            }
            for (std::size_t i = 0; i < call.folders.size(); ++i) {
                if (i == 0 && made_and_gone) continue;
                auto& pending = unflushed_[call.folders[i]];
                pending.disk = call.disks[i];
                pending.changes.push_back({i == call.folders.size() - 1 ? call.name : call.from, call.made, put});
            }
        }
        return reached;
    }

private:
    struct Change {
        std::string name;
        bool made;
        bool by_put;
    };
    struct Pending {
        dev_t disk = 0;
        std::vector<Change> changes;
    };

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

    // Whether `name` was made in `folder` since its last flush; that making is then forgotten.
    bool forget_making(const std::string& folder, const std::string& name) {
        const auto pending = unflushed_.find(folder);
        if (pending == unflushed_.end()) return false;
        auto& changes = pending->second.changes;
        const auto making =
            std::find_if(changes.begin(), changes.end(), [&](const Change& c) { return c.made && c.name == name; });
        if (making == changes.end()) return false;
        changes.erase(making);
        if (changes.empty()) unflushed_.erase(pending);
        return true;
    }

    void expect_flushed(const std::string& moment, bool but_puts) const {
        for (const auto& [folder, pending] : unflushed_) {
            if (passed_over(folder)) continue;
            for (const auto& change : pending.changes)
                if (!(but_puts && change.by_put))
                    ADD_FAILURE() << moment << ": " << folder << " holds a change of " << change.name << " not flushed";
        }
    }

    std::string outside_;
    std::map<std::string, Pending> unflushed_;
};

// Where the data folder keeps its evidence and templates, and whether their disks have
// hard links: without them (FAT, exFAT) an old file is moved aside rather than linked.
using Arrangement = std::tuple<Folders, bool>;

class RestoreFlushOrder : public ::testing::TestWithParam<Arrangement> {
protected:
    void in_arrangement(const std::function<void()>& work) {
        if (std::get<1>(GetParam())) work();
        else without_hard_links(work);
    }
};

// A whole restore, evidence landing in folders the old data lacks.
TEST_P(RestoreFlushOrder, FlushesEachChangeBeforeAStepReliesOnIt) {
    Restore restore(3, 2000, std::get<0>(GetParam()));
    restore.back_to_old_state();
    const char* tmpdir = std::getenv("TMPDIR");
    const std::string kept = tmpdir ? tmpdir : "";
    std::vector<TracedCall> trace;
    in_arrangement([&] { trace = traced_calls([&] { restore.restore_in_child(); }); });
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
    Restore restore(3, 2000, std::get<0>(GetParam()));
    int recoveries = 0;
    bool finished = false;
    in_arrangement([&] {
        for (int step = 1; step <= 400 && !finished; ++step) {
            SCOPED_TRACE("killed before change " + std::to_string(step));
            finished = !restore.restore_killed_before(step);
            if (!database::swap_interrupted(restore.folder.data())) continue;
            ++recoveries;
            const auto trace =
                traced_calls([&] { ASSERT_TRUE(commands::open_store(restore.folder.env.services).ok()); });
            EXPECT_TRUE(FlushOrder(fs::canonical(restore.outside).string()).check(trace).journal_gone);
            restore.expect_old_or_new_after_the_next_open();
        }
    });
    EXPECT_TRUE(finished);
    EXPECT_GT(recoveries, 5);
}

INSTANTIATE_TEST_SUITE_P(EvidenceAndTemplates, RestoreFlushOrder,
                         ::testing::Combine(::testing::Values(Folders::Own, Folders::Linked), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<Arrangement>& info) {
                             return folders_name({std::get<0>(info.param), info.index}) +
                                    (std::get<1>(info.param) ? "_with_hard_links" : "_without_hard_links");
                         });

}  // namespace
