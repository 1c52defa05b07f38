#pragma once
// One command's run killed at points across it: at fractions of its whole duration, just
// before each change of a name it makes, and while it waits for the database that another
// process holds. Each kill starts from the same old data folder; after it, the next open
// must find the old state or the new one exactly, and a sound data folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "data_folder_audit.h"
#include "commands/open_store.h"
#include "database/schema_inspect.h"
#include "kill_at_step.h"
#include "kill_child.h"
#include "test_support.h"

namespace kestrova::testing {

// Bytes different for each seed; at tens of MiB large enough that a kill lands inside
// their copy most of the time.
inline std::string large_bytes(size_t size, int seed = 0) {
    std::string bytes(size, '\0');
    for (size_t at = 0; at < bytes.size(); at += 512) bytes[at] = static_cast<char>(seed + at / 512);
    return bytes;
}

// True when the work was killed while it waited for the database: another process holds
// its write lock meanwhile, well within the busy timeout.
inline bool killed_while_the_database_is_held(const std::filesystem::path& database, const std::function<void()>& work) {
    int ready[2];
    if (::pipe(ready) != 0) return false;
    const pid_t holder = ::fork();
    if (holder == 0) {
        auto db = db::Db::open(database);
        if (db.ok() && db->exec_script("BEGIN IMMEDIATE").ok()) (void)!::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    char held = 0;
    const bool holding = ::read(ready[0], &held, 1) == 1;
    ::close(ready[0]);
    ::close(ready[1]);
    const bool killed = holding && killed_after(std::chrono::milliseconds(1500), work);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    return killed;
}

// The fractions of its duration, in percent, at which a run is killed; from 100 on the
// run has mostly finished before the kill.
inline const std::vector<int> kKillPercents{2, 10, 25, 40, 55, 70, 85, 95, 100, 105};

// `work` made to start every run from the counters' values now (ids, clock steps), which
// the opens between runs may move on, so that every run that finishes stores the same:
//     from_the_same_counters(std::tie(ids, ticks), [&] { (void)call(name, payload); })
template <class... Counter>
std::function<void()> from_the_same_counters(std::tuple<Counter&...> counters, std::function<void()> work) {
    return [counters, start = std::tuple<Counter...>(counters), work = std::move(work)]() mutable {
        counters = start;
        work();
    };
}

class KillTable {
public:
    // `work` runs the command with a connection of its own, from the same ids and clock
    // each time; the state is the rows of `tables` and the files below `folders`.
    KillTable(TestServices& env, std::function<void()> work, std::vector<std::string> tables,
              std::vector<std::string> folders)
        : env_(env), work_(std::move(work)), tables_(std::move(tables)), folders_(std::move(folders)) {}

    // The old and new states, then every kill point; together they must reach both sides
    // of the run's commit.
    void check(const std::vector<int>& percents = kKillPercents, int steps_at_least = 1) {
        prepare();
        kill_across_the_run(percents, steps_at_least);
    }

private:
    // Takes the data folder as it is for the old state, and the new state from a run left
    // to finish. No connection may be open: none is carried across a fork.
    void prepare() {
        old_state_ = state_after_open();
        std::filesystem::copy(env_.data_dir(), saved_, std::filesystem::copy_options::recursive);
        took_ = child_duration(work_);
        new_state_ = state_after_open();
        ASSERT_NE(new_state_, old_state_) << "the run changed nothing";
    }

    // Every kill point: at each fraction, before every change of a name (at least
    // `steps_at_least` of them) and while the database is held; together they must reach
    // both sides of the run's commit.
    void kill_across_the_run(const std::vector<int>& percents, int steps_at_least) {
        kill_at_fractions(percents);
        kill_before_every_change_of_a_name(steps_at_least);
        kill_while_the_database_is_held();
        EXPECT_GT(old_seen_, 0);
        EXPECT_GT(new_seen_, 0);
    }

    void kill_at_fractions(const std::vector<int>& percents) {
        for (int percent : percents) {
            SCOPED_TRACE("killed at " + std::to_string(percent) + "% of its duration");
            back_to_old_state();
            killed_after(took_ * percent / 100, work_);
            expect_old_or_new();
        }
    }

    void kill_before_every_change_of_a_name(int steps_at_least) {
        bool finished = false;
        int step = 0;
        while (!finished && step < 1000) {
            ++step;
            SCOPED_TRACE("killed before change " + std::to_string(step));
            back_to_old_state();
            finished = !killed_before_step(step, work_);
            expect_old_or_new();
        }
        EXPECT_TRUE(finished);
        EXPECT_GT(step, steps_at_least);
    }

    void kill_while_the_database_is_held() {
        SCOPED_TRACE("killed while another process holds the database");
        back_to_old_state();
        EXPECT_TRUE(killed_while_the_database_is_held(env_.data_dir() / "data.db", work_));
        expect_old_or_new();
    }

    void back_to_old_state() {
        std::filesystem::remove_all(env_.data_dir());
        std::filesystem::copy(saved_, env_.data_dir(), std::filesystem::copy_options::recursive);
    }

    void expect_old_or_new() {
        const std::string now = state_after_open();
        EXPECT_TRUE(now == old_state_ || now == new_state_) << now << "\nold: " << old_state_ << "\nnew: " << new_state_;
        old_seen_ += now == old_state_ ? 1 : 0;
        new_seen_ += now == new_state_ ? 1 : 0;
    }

    // The state as the next open leaves it, once the folder is found sound.
    std::string state_after_open() {
        auto db = commands::open_store(env_.services);
        EXPECT_TRUE(db.ok()) << db.error_text();
        if (!db) return "";
        EXPECT_EQ(data_folder_faults(*db, env_.data_dir()), std::vector<std::string>{});
        std::string out;
        for (const auto& table : tables_)
            for (const auto& row : rows(*db, "SELECT * FROM " + table + " ORDER BY rowid")) out += table + ": " + row + "\n";
        for (const auto& folder : folders_) {
            std::vector<std::string> files;
            std::error_code ec;
            for (std::filesystem::recursive_directory_iterator it(env_.data_dir() / folder, ec), end; !ec && it != end;
                 it.increment(ec))
                if (it->is_regular_file()) {
                    const std::string bytes = read_file(it->path());
                    files.push_back(it->path().lexically_relative(env_.data_dir()).string() + " " +
                                    std::to_string(bytes.size()) + " " + std::to_string(std::hash<std::string>{}(bytes)));
                }
            std::sort(files.begin(), files.end());
            for (const auto& f : files) out += f + "\n";
        }
        return out;
    }

    TestServices& env_;
    std::function<void()> work_;
    std::vector<std::string> tables_;
    std::vector<std::string> folders_;
    TempDir saved_root_;
    std::filesystem::path saved_ = saved_root_.path() / "Kestrova";
    std::chrono::microseconds took_{};
    std::string old_state_;
    std::string new_state_;
    int old_seen_ = 0;
    int new_seen_ = 0;
};

}  // namespace kestrova::testing
