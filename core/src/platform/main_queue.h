#pragma once
// Work handed to one thread, run there one task at a time, in order.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace kestrova::platform {

class MainQueue {
public:
    // Runs `task` on the thread inside run() and waits for it. False when the
    // queue has stopped before the task ran.
    bool call(std::function<void()> task);
    // Runs tasks until quit().
    void run();
    // Safe from any thread; tasks not yet run are dropped.
    void quit();

private:
    struct Task {
        std::function<void()> work;
        bool finished = false;
        bool ran = false;
    };
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Task*> tasks_;
    bool stopped_ = false;
};

}  // namespace kestrova::platform
