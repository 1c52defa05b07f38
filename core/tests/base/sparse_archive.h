#pragma once
// Archives whose directory holds many long names yet cost little disk: the names' NUL tails
// (read as spaces) are left as holes in the file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "base/zip_records.h"
#include "base/no_follow.h"

namespace kestrova::testing {

// `count` empty entries whose names are `name_size` bytes: each its number, then NULs. With
// `repeat_first`, the last entry takes the first one's name.
inline void write_sparse_archive(const std::filesystem::path& path, std::size_t count, std::size_t name_size,
                                 bool repeat_first) {
    Fd file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    ASSERT_GE(file.get(), 0);
    auto put = [&](std::uint64_t at, const std::string& bytes) {
        ASSERT_EQ(::pwrite(file.get(), bytes.data(), bytes.size(), static_cast<off_t>(at)),
                  static_cast<ssize_t>(bytes.size()));
    };
    auto number = [&](std::size_t i) { return std::to_string(repeat_first && i + 1 == count ? 0 : i); };
    auto entry = [&](std::size_t i) {
        std::string name = number(i);
        name.resize(name_size, '\0');
        return RecordEntry{std::move(name), "", ""};
    };
    const std::uint64_t local_size = 30 + name_size;
    for (std::size_t i = 0; i < count; ++i) put(i * local_size, local_records({entry(i)}).substr(0, 30) + number(i));
    const std::uint64_t directory_at = count * local_size;
    const std::uint64_t central_size = 46 + name_size;
    for (std::size_t i = 0; i < count; ++i)
        put(directory_at + i * central_size, central_directory({entry(i)}, i * local_size).substr(0, 46) + number(i));
    put(directory_at + count * central_size, end_record(count, count * central_size, directory_at, 0));
}

// Runs `check` in a child whose address space is limited to what it holds now and `room`
// bytes more: its exit status is what `check` returns, or 100 if an exception (out of
// memory) left it.
inline void expect_within_room(std::size_t room, const std::function<int()>& check) {
    const pid_t child = ::fork();
    if (child == 0) {
        // The heap's free memory, which whatever ran before may have left, counts against the room.
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t limit_bytes = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) - ::mallinfo2().fordblks + room;
        const rlimit limit{limit_bytes, limit_bytes};
        ::setrlimit(RLIMIT_AS, &limit);
        try {
            ::_exit(check());
        } catch (...) {
            ::_exit(100);
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "100: an exception left the check";
}

}  // namespace kestrova::testing
