#pragma once
// A trace of the calls by which work changes the entries of folders (a file or folder made,
// renamed, linked or removed), each once it succeeded, and of the flushes of folders, for
// tests of the order in which changes reach the disk. The stand-ins in kill_at_step.cpp
// report to it.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace kestrova::testing {

struct TracedCall {
    enum class Kind { change, flush, flush_disk };
    Kind kind;
    // A change: the folders whose entries it changed, the one a name left first; a flush:
    // the folder flushed. Each resolved, without links.
    std::vector<std::string> folders;
    std::string name;  // a change's name as it stands after it, the last part of its path
    // The disk of each folder; for a flush of a whole disk, that disk.
    std::vector<dev_t> disks;
    std::string from;   // a rename's name before it, the last part of its path
    bool made = false;  // whether the change made a file or folder
};

// Runs work in this process and returns its calls in order.
std::vector<TracedCall> traced_calls(const std::function<void()>& work);

// For the stand-ins: whether work is traced now, and what they report.
bool tracing();
// The resolved folder that holds `path` taken from `dir`, as a *at call takes it.
std::string folder_holding(int dir, const char* path);
void trace_change(std::vector<std::string> folders, const char* path, bool made = false);
void trace_rename(std::vector<std::string> folders, const char* from, const char* to);
void trace_flush(int fd);
void trace_flush_disk(int fd);

}  // namespace kestrova::testing
