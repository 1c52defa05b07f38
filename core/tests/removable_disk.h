#pragma once
// An exFAT disk, the usual file system of a USB stick: an image file attached to a loop
// device and mounted by the exFAT FUSE driver running as a child, so that ending that
// child is the disk pulled out. Plugged again, the driver numbers its inodes anew. Needs
// root, a loop device and FUSE; where any is missing, `failure` says why, for the test to skip.
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kestrova::testing {

class RemovableDisk {
public:
    // A fresh disk of `megabytes` in the file `image`, to be plugged in at `at`.
    RemovableDisk(const std::filesystem::path& image, const std::filesystem::path& at, int megabytes) : at_(at) {
        std::filesystem::create_directories(at);
        std::filesystem::create_directories(image.parent_path());
        { std::ofstream{image}; }
        std::filesystem::resize_file(image, static_cast<std::uintmax_t>(megabytes) << 20);
        if (!run({"mkfs.exfat", image.string()})) {
            failure = "mkfs.exfat (exfatprogs) could not format a disk here";
            return;
        }
        auto device = run({"losetup", "--find", "--show", image.string()});
        if (!device) {
            failure = "no loop device can be attached here";
            return;
        }
        device_ = *device;
        while (!device_.empty() && device_.back() == '\n') device_.pop_back();
        failure = plug();
    }
    RemovableDisk(const RemovableDisk&) = delete;
    RemovableDisk& operator=(const RemovableDisk&) = delete;
    ~RemovableDisk() {
        pull();
        if (!device_.empty()) run({"losetup", "--detach", device_});
    }

    // Mounts the disk at its place and waits until it is there; empty, or why it could not.
    std::string plug() {
        struct stat below {};
        ::stat(at_.parent_path().c_str(), &below);
        driver_ = ::fork();
        if (driver_ == 0) {
            std::freopen("/dev/null", "w", stderr);
            std::freopen("/dev/null", "w", stdout);
            ::execlp("mount.exfat-fuse", "mount.exfat-fuse", "-d", device_.c_str(), at_.c_str(), nullptr);
            ::_exit(127);
        }
        for (int i = 0; i < 500; ++i) {
            struct stat info {};
            if (::stat(at_.c_str(), &info) == 0 && info.st_dev != below.st_dev) return {};
            int status = 0;
            if (::waitpid(driver_, &status, WNOHANG) == driver_) {
                driver_ = -1;
                return "the exFAT driver could not mount " + device_ + " here";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "the exFAT disk did not appear at " + at_.string();
    }

    // Unmounted as a user would before taking the disk out: the driver writes all it holds.
    void unplug() {
        if (driver_ <= 0) return;
        for (int i = 0; i < 100 && ::umount2(at_.c_str(), 0) != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        reap();
    }

    // Taken out without a word: the driver ends at once and what it still held is lost;
    // every use of the folder fails until the mount is gone.
    void pull() {
        if (driver_ <= 0) return;
        ::kill(driver_, SIGKILL);
        reap();
        ::umount2(at_.c_str(), MNT_DETACH);
    }

    std::string failure;

private:
    void reap() {
        int status = 0;
        ::waitpid(driver_, &status, 0);
        driver_ = -1;
    }

    // Runs a program with its arguments, no shell; what it printed, or none when it failed.
    static std::optional<std::string> run(const std::vector<std::string>& argv) {
        int out[2];
        if (::pipe(out) != 0) return std::nullopt;
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(out[1], 1);
            std::freopen("/dev/null", "w", stderr);
            ::close(out[0]);
            std::vector<char*> args;
            for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
            args.push_back(nullptr);
            ::execvp(args[0], args.data());
            ::_exit(127);
        }
        ::close(out[1]);
        std::string printed;
        char buffer[256];
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, static_cast<size_t>(n));
        ::close(out[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
        return printed;
    }

    std::filesystem::path at_;
    std::string device_;
    pid_t driver_ = -1;
};

}  // namespace kestrova::testing
