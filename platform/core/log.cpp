/*
 * Prints messages to stderr and passes them to listeners kept by id. write() prints and copies the
 * listeners under the mutex, then calls the copies in id order after releasing it. A listener that
 * another thread removes in between can therefore still get one last call.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace wm {
namespace {

struct LogState {
    std::recursive_mutex mutex;
    std::map<int, Log::Listener> listeners;
    int nextId = 1;
    LogLevel stderrLevel = LogLevel::Info;
};

LogState& state() {
    static LogState s;
    return s;
}

} // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Exception:
        return "exception";
    }
    return "info";
}

void Log::write(LogLevel level, std::string_view message) {
    auto& s = state();
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        // Relies on LogLevel being declared from least to most severe. The explicit length is
        // needed because a string_view need not end in a null character.
        if (level >= s.stderrLevel)
            std::fprintf(stderr, "%s: %.*s\n", logLevelName(level), int(message.size()),
                         message.data());
        for (auto& [id, l] : s.listeners)
            listeners.push_back(l);
    }
    // Outside the lock: a listener may log or remove itself.
    for (auto& l : listeners)
        l(level, message);
}

int Log::addListener(Listener listener) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Ids are not handed out again after a removal, so an old id cannot remove a newer listener.
    int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Log::removeListener(int id) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

void Log::setStderrLevel(LogLevel level) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.stderrLevel = level;
}

} // namespace wm
