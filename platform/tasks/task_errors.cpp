/*
 * Counts an error nobody observed, logs it, then hands it to an optional handler, all through
 * file-level state shared by the static methods.
 */
#include "platform/tasks/task_errors.h"

#include "platform/core/process_state.h"

#include <atomic>

namespace wm {
namespace {
LogLevel g_level = LogLevel::Warning;
std::function<void(const std::string&)> g_handler;
std::atomic<std::size_t> g_count{0};
} // namespace

void TaskErrors::setLogLevel(LogLevel level) {
    g_level = level;
}
LogLevel TaskErrors::logLevel() {
    return g_level;
}
void TaskErrors::setHandler(std::function<void(const std::string&)> h) {
    g_handler = std::move(h);
}
std::size_t TaskErrors::reportedCount() {
    return g_count.load();
}

void TaskErrors::report(const std::string& message) {
    ++g_count;
    Log::write(g_level, "unobserved task error: " + message);
    // Runs last, so a handler that asks for reportedCount() finds this error included.
    if (g_handler) g_handler(message);
}

// Restores level and handler; g_count keeps its value.
WM_PROCESS_STATE_RESET(TaskErrors, [] {
    TaskErrors::setLogLevel(LogLevel::Warning);
    TaskErrors::setHandler({});
})

} // namespace wm
