#include "platform/tasks/task.h"

#include "platform/tasks/task_errors.h"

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

} // namespace detail

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr first;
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
