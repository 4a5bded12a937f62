/*
 * Adds a log listener that aborts on an overlong line, because a fuzzer keeps the input that made
 * the process die.
 */
#include "fuzz_log_guard.h"

#include "platform/core/log.h"

#include <cstdio>
#include <cstdlib>

namespace wm::fuzz {

void guardLog() {
    Log::setStderrLevel(LogLevel::Exception);
    Log::addListener([](LogLevel, std::string_view line) {
        if (line.size() <= kLongestLogLine) return;
        // The view may lack a closing zero byte, so %s gets a copied string.
        std::fprintf(stderr, "fuzz: a log line of %zu bytes: %.200s...\n", line.size(),
                     std::string(line.substr(0, 200)).c_str());
        std::abort();
    });
}

} // namespace wm::fuzz
