#include "platform/threads.h"

#include <pthread.h>

#include <cstring>
#include <memory>

namespace kestrova::platform {
namespace {

void* thread_main(void* arg) {
    std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(arg));
    (*work)();
    return nullptr;
}

Result<pthread_t> start(std::size_t stack_size, bool detached, std::function<void()> work) {
    pthread_attr_t attr;
    if (int rc = pthread_attr_init(&attr); rc != 0) return error(std::strerror(rc));
    int rc = pthread_attr_setstacksize(&attr, stack_size);
    if (rc == 0 && detached) rc = pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    pthread_t thread{};
    auto* arg = new std::function<void()>(std::move(work));
    if (rc == 0) rc = pthread_create(&thread, &attr, thread_main, arg);
    pthread_attr_destroy(&attr);
    if (rc != 0) {
        delete arg;
        return error(std::strerror(rc));
    }
    return thread;
}

}  // namespace

Status run_on_thread(std::size_t stack_size, std::function<void()> work) {
    auto thread = start(stack_size, false, std::move(work));
    if (!thread) return thread.take_error();
    pthread_join(*thread, nullptr);
    return {};
}

Status spawn_detached(std::size_t stack_size, std::function<void()> work) {
    auto thread = start(stack_size, true, std::move(work));
    if (!thread) return thread.take_error();
    return {};
}

}  // namespace kestrova::platform
