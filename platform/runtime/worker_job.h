#pragma once
// Work that must not hold up a frame (a network request) runs on its own thread; its result is
// handed to the main thread through the runtime's MainThreadQueue, and a sequence awaits it
// there. Destroying the job asks the work to stop and waits for the thread, so the owner's
// lifetime bounds the thread's.

#include "platform/runtime/runtime.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/task.h"

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>

namespace wm {

template <class T>
class WorkerJob {
public:
    using Work = std::function<T(std::stop_token)>;

    // Starts at once; must be made on the main thread of a running Runtime.
    explicit WorkerJob(Work work) : slot_(std::make_shared<Slot>()) {
        auto queue = Runtime::current().mainThreadHandle();
        thread_ = std::jthread([work = std::move(work), queue, slot = slot_](std::stop_token stop) {
            auto value = std::make_shared<T>(work(stop));
            MainThreadQueue::post(queue, [slot, value] { slot->value = std::move(*value); });
        });
    }
    ~WorkerJob() {
        thread_.request_stop();
        if (thread_.joinable()) thread_.join();
    }
    WorkerJob(const WorkerJob&) = delete;
    WorkerJob& operator=(const WorkerJob&) = delete;

    // Main thread: the result has arrived.
    bool done() const { return slot_->value.has_value(); }

    // Waits frame by frame, never blocking one; empty when the token ends the wait first.
    Task<std::optional<T>> result(CancellationToken token) {
        auto slot = slot_;
        while (!slot->value) {
            if (token.isCancellationRequested()) co_return std::nullopt;
            co_await Scheduler::current().nextFrame(token);
        }
        co_return slot->value;
    }

private:
    struct Slot {
        std::optional<T> value; // written and read on the main thread only
    };
    std::shared_ptr<Slot> slot_;
    std::jthread thread_;
};

} // namespace wm
