#pragma once
// Measures wall-clock time on the frame clock (the time the current frame began), so that what
// a stopwatch reads agrees with the frame that reads it, and tests that drive the clock get
// exact, repeatable readings.

#include <cstdint>
#include <optional>

namespace wm {

class Stopwatch {
public:
    bool IsRunning() const { return startedAt_.has_value(); }
    // Running again from zero.
    void Restart();
    void Stop();
    double ElapsedSeconds() const;            // 0 when stopped
    std::int64_t ElapsedMilliseconds() const; // whole milliseconds

private:
    static double now();
    std::optional<double> startedAt_;
};

} // namespace wm
