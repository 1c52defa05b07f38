#pragma once
// Shared test fixtures: a temporary data folder and services with a fixed clock.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "lib/system_services.h"
#include "base/services.h"
#include "base/uuid.h"

namespace kestrova::testing {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("kestrova-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + new_uuid_v4().substr(0, 8));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// 2026-07-01T08:15:30+00:00 plus `nanos`.
inline Instant fixed_instant(long long nanos = 0) {
    return Instant(std::chrono::nanoseconds(1782893730LL * 1'000'000'000LL + nanos));
}

// Services over a private data folder; the clock and ids are real unless replaced.
struct TestServices {
    TempDir root;
    Services services;
    TestServices() {
        services = system_services();
        auto dir = root.path() / "Kestrova";
        services.app_data_dir = [dir] { return dir; };
    }
    std::filesystem::path data_dir() const { return root.path() / "Kestrova"; }
};

inline std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void write_file(const std::filesystem::path& p, const std::string& content) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << content;
}

}  // namespace kestrova::testing
