#pragma once
// What the core asks of the world: the data folder, the clock, new ids and
// starting a program. Tests replace these; nothing here is global.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace kestrova {

using Instant = std::chrono::time_point<std::chrono::system_clock, std::chrono::nanoseconds>;

struct Services {
    std::function<std::filesystem::path()> app_data_dir;
    std::function<Instant()> now;
    std::function<std::string()> new_id;
    // Starts a program with an argument vector (never through a shell) and does not wait.
    std::function<Status(const std::vector<std::string>& argv)> start_process;
    // Captures the first display as a PNG file at the path; the path as text. Set by the shell.
    std::function<Result<std::string>(const std::filesystem::path& png)> capture_screen_png;
    // Runs a program with an argument vector, its output discarded, and waits at most
    // `limit` for it: its exit status, or an error text (not started, timed out).
    std::function<Result<int>(const std::vector<std::string>& argv, std::chrono::milliseconds limit)> run_process;
    // The text of a catalog file shipped with the program ("assessment-frameworks.json",
    // a framework's catalog), by file name; none when there is no such file. Set by the shell.
    std::function<std::optional<std::string>(std::string_view file_name)> shipped_catalog_file;
};

}  // namespace kestrova
