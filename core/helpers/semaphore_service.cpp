/*
 * Queues services on one shared semaphore, which each holds from start to finish.
 */
#include "core/helpers/semaphore_service.h"

namespace wm {

// A single permit, created on first use; a service that awaits ExecuteAsync itself would wait for
// the permit it holds.
AsyncSemaphore& SemaphoreService::semaphore() {
    static AsyncSemaphore s(1);
    return s;
}

Task<> SemaphoreService::executeAsync(std::function<Task<>()> service) {
    co_await semaphore().acquire();
    // Kept aside so that release() comes before the rethrow.
    std::exception_ptr error;
    try {
        if (service) co_await service();
    } catch (...) {
        error = std::current_exception();
    }
    semaphore().release();
    if (error) std::rethrow_exception(error);
}

Task<> SemaphoreService::executeSync(std::function<void()> service) {
    co_await semaphore().acquire();
    std::exception_ptr error;
    try {
        if (service) service();
    } catch (...) {
        error = std::current_exception();
    }
    semaphore().release();
    if (error) std::rethrow_exception(error);
}

} // namespace wm
