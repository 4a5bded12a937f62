#pragma once
// A semaphore for sequences: acquire() waits without blocking the frame; waiters are served in
// arrival order and resume from the scheduler, not inside release().

#include "platform/tasks/task.h"

#include <coroutine>
#include <deque>

namespace wm {

class AsyncSemaphore {
public:
    explicit AsyncSemaphore(int capacity) : free_(capacity) {}

    Task<> acquire();
    void release();
    int available() const { return free_; }
    std::size_t waiting() const { return waiters_.size(); }

private:
    struct Awaiter;
    int free_;
    std::deque<std::coroutine_handle<>> waiters_;
};

} // namespace wm
