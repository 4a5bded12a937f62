#include "core/audio/stopwatch.h"

#include "platform/tasks/scheduler.h"

#include <cmath>

namespace wm {

void Stopwatch::Restart() {
    startedAt_ = now();
}

void Stopwatch::Stop() {
    startedAt_.reset();
}

double Stopwatch::ElapsedSeconds() const {
    return startedAt_ ? now() - *startedAt_ : 0.0;
}

std::int64_t Stopwatch::ElapsedMilliseconds() const {
    // Frame times are sums of binary fractions: 30 frames of 1/60 s must read 500, not 499.
    return std::int64_t(std::floor(ElapsedSeconds() * 1000.0 + 1e-6));
}

double Stopwatch::now() {
    auto* scheduler = Scheduler::tryCurrent();
    return scheduler ? scheduler->realtime() : 0.0;
}

} // namespace wm
