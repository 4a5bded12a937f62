/*
 * Adds a listener to the log on construction and removes it on destruction, keeping a copy of each
 * line with its level so that tests can count lines by level or by text.
 */
#pragma once
// Collects every log line while alive.

#include "platform/core/log.h"

#include <string>
#include <vector>

namespace wm::test {

class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string message;
    };

    LogCapture() {
        id_ = Log::addListener([this](LogLevel l, std::string_view m) {
            lines_.push_back({l, std::string(m)});
        });
    }
    ~LogCapture() { Log::removeListener(id_); }
    // The listener captures `this` and the id is removed once, so a copy would remove the same id
    // again.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    std::size_t count(LogLevel level) const {
        std::size_t n = 0;
        for (auto& l : lines_)
            n += l.level == level;
        return n;
    }
    std::size_t countContaining(const std::string& text) const {
        std::size_t n = 0;
        for (auto& l : lines_)
            n += l.message.find(text) != std::string::npos;
        return n;
    }
    void clear() { lines_.clear(); }

private:
    int id_ = 0;
    std::vector<Line> lines_;
};

} // namespace wm::test
