#pragma once
// Runs start-up services one at a time, so two SDK initialisations never overlap.

#include "platform/tasks/async_semaphore.h"
#include "platform/tasks/task.h"

#include <functional>
#include <type_traits>

namespace wm {

class SemaphoreService {
public:
    // Waits its turn, runs the service to its end and frees the turn whether it succeeded or
    // failed (its error then passes to the caller).
    template <class F>
    static Task<> ExecuteAsync(F service) {
        if constexpr (std::is_same_v<std::invoke_result_t<F&>, Task<>>)
            return executeAsync(std::function<Task<>()>(std::move(service)));
        else
            return executeSync(std::function<void()>(std::move(service)));
    }

    static AsyncSemaphore& semaphore();

private:
    static Task<> executeAsync(std::function<Task<>()> service);
    static Task<> executeSync(std::function<void()> service);
};

} // namespace wm
