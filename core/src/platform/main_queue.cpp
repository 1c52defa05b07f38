#include "platform/main_queue.h"

namespace kestrova::platform {

bool MainQueue::call(std::function<void()> work) {
    Task task{std::move(work)};
    std::unique_lock lock(mutex_);
    if (stopped_) return false;
    tasks_.push_back(&task);
    changed_.notify_all();
    changed_.wait(lock, [&] { return task.finished; });
    return task.ran;
}

void MainQueue::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [&] { return stopped_ || !tasks_.empty(); });
        if (stopped_) break;
        Task* task = tasks_.front();
        tasks_.pop_front();
        lock.unlock();
        task->work();
        lock.lock();
        task->ran = true;
        task->finished = true;
        changed_.notify_all();
    }
    for (Task* task : tasks_) task->finished = true;
    tasks_.clear();
    changed_.notify_all();
}

void MainQueue::quit() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
}

}  // namespace kestrova::platform
