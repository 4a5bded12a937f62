/*
 * Holds the parts of Task that need no template: reporting unobserved errors, resuming waiters
 * with bounded recursion, and joining tasks.
 */
#include "platform/tasks/task.h"

#include "platform/tasks/task_errors.h"

#include <deque>
#include <stdexcept>

namespace wm {

namespace detail {

void logUnobservedTaskError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        TaskErrors::report(e.what());
    } catch (...) {
        TaskErrors::report("unknown exception");
    }
}

namespace {
struct PendingResume {
    std::coroutine_handle<> handle;
    std::shared_ptr<const void> keepAlive;
};
} // namespace

void resumeContinuations(const std::vector<std::coroutine_handle<>>& waiters,
                         const std::shared_ptr<const void>& keepAlive) {
    // Real sequences nest a few levels; past this the waiters wait for the outermost completion.
    constexpr int kMaxNesting = 64;
    thread_local int depth = 0;
    thread_local std::deque<PendingResume> queue;
    // A waiter that ends completes its own task and re-enters here, so 1000 chained awaits would
    // nest 1000 deep. At 64 the waiters are queued instead and the stack unwinds to depth 1.
    if (depth >= kMaxNesting) {
        for (auto h : waiters)
            queue.push_back({h, keepAlive});
        return;
    }
    ++depth;
    for (auto h : waiters)
        h.resume();
    if (depth == 1)
        while (!queue.empty()) {
            // `next` holds keepAlive until its waiter has run; depth stays 1, so deeper
            // completions can queue again.
            auto next = std::move(queue.front());
            queue.pop_front();
            next.handle.resume();
        }
    --depth;
}

} // namespace detail

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    // Tasks are already running, so awaiting them in turn delays none. Each await marks its error
    // observed: errors after the first are dropped unlogged.
    for (auto& t : tasks) {
        try {
            co_await t;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

} // namespace wm
