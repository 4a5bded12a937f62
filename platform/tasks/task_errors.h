#pragma once
// What happens to an error that a sequence ended with and nobody observed: a log line at the
// chosen level (warning unless changed), then the handler, if any. Never rethrown.

#include "platform/core/log.h"

#include <functional>
#include <string>

namespace wm {

class TaskErrors {
public:
    static void setLogLevel(LogLevel level);
    static LogLevel logLevel();
    static void setHandler(std::function<void(const std::string& message)> handler);
    static void report(const std::string& message);
    static std::size_t reportedCount();
};

} // namespace wm
