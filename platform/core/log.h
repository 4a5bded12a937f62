#pragma once
// The game's log: plain lines to stderr and every message to the listeners (the on-screen log
// view and the trace listen here). Safe to call from any thread; listeners run on the caller's.

#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>

namespace wm {

enum class LogLevel { Info, Warning, Error, Exception };

const char* logLevelName(LogLevel level);

class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void write(LogLevel level, std::string_view message);

    template <class... Args>
    static void info(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void warning(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void error(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void exception(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Exception, fmt::format(f, std::forward<Args>(args)...));
    }

    // Returns an id for removeListener.
    static int addListener(Listener listener);
    static void removeListener(int id);

    // Lines below this level are not written to stderr (listeners still hear them).
    static void setStderrLevel(LogLevel level);
};

} // namespace wm
