/*
 * Counts free slots and queues the coroutines that find none. A release with waiters leaves free_
 * alone: with one waiter, available() reads 0 before and after, so a newcomer cannot take the
 * slot.
 */
#include "platform/tasks/async_semaphore.h"

#include "platform/tasks/scheduler.h"

namespace wm {

struct AsyncSemaphore::Awaiter {
    AsyncSemaphore& s;
    bool await_ready() {
        if (s.free_ > 0 && s.waiters_.empty()) {
            --s.free_;
            return true;
        }
        return false;
    }
    void await_suspend(std::coroutine_handle<> h) { s.waiters_.push_back(h); }
    void await_resume() {}
};

Task<> AsyncSemaphore::acquire() {
    co_await Awaiter{*this};
}

void AsyncSemaphore::release() {
    if (waiters_.empty()) {
        ++free_;
        return;
    }
    // The slot passes straight to the first waiter.
    auto h = waiters_.front();
    waiters_.pop_front();
    // With no scheduler set, the waiter runs inside this call.
    if (auto* s = Scheduler::tryCurrent())
        s->post(h);
    else
        h.resume();
}

} // namespace wm
