#pragma once
// What every fuzz target checks besides the sanitizers: the game's log stays quiet on stderr
// (a fuzz run is millions of bad inputs) and no log line grows with the input.

#include <cstddef>

namespace wm::fuzz {

constexpr std::size_t kLongestLogLine = 2048;

// Call once per process, before the first input.
void guardLog();

} // namespace wm::fuzz
