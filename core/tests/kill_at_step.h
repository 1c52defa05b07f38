#pragma once
// Stops work just before one chosen change of a name in the file system (a rename, link
// or unlink, in the program or in a library it calls), as a crash, a pause or a failing
// disk at exactly that point would. Outside these functions the calls pass straight
// through.
#include <sys/types.h>

#include <functional>
#include <string>

namespace kestrova::testing {

// Runs work in a child that dies by SIGKILL just before its `step`-th such call, counting
// from 1; true when it was killed, false when the work finished first.
bool killed_before_step(int step, const std::function<void()>& work);

// Runs work in a child that stops (SIGSTOP) just before its first such call whose file
// name, the last part of either path, is `name`: the stopped child's id, to be continued
// with SIGCONT and waited for; -1 when the work finished first.
pid_t stopped_before_change_of(const std::string& name, const std::function<void()>& work);

// Runs work in this process with its `step`-th such call failing with EIO instead; true
// when that call came.
bool failed_at_step(int step, const std::function<void()>& work);

// Runs work in this process, running `action` just before its `step`-th such call; true
// when that call came.
bool acted_before_step(int step, const std::function<void()>& action, const std::function<void()>& work);

// The same just before its first such call that leaves the name `name`: the last part of the
// path a rename or link makes, or of the path an unlink removes.
bool acted_before_change_to(const std::string& name, const std::function<void()>& action,
                            const std::function<void()>& work);

// Runs work in this process with its `occurrence`-th such call that leaves the name `name`
// failing with EIO instead, counting from 1; true when that call came.
bool failed_change_to(const std::string& name, int occurrence, const std::function<void()>& work);

// Runs work in this process on disks without hard links, as FAT and exFAT are: every link
// fails with EPERM.
void without_hard_links(const std::function<void()>& work);

// Whether flushes of folders fail with EIO, as on a disk that fails its writes: set by a
// test, and read by the stand-in for fsync.
void fail_folder_flushes(bool failing);
bool folder_flushes_fail();

}  // namespace kestrova::testing
