#include "platform/core/clock.h"

#include <algorithm>

namespace wm {

int Clock::beginFrame(double realSeconds) {
    realSeconds = std::max(realSeconds, 0.0);
    // Wall-clock time runs on through a hitch; only game time is held to the longest frame.
    realtime_ += realSeconds;
    if (frames_ > 0) time_ += delta_;
    delta_ = std::min(realSeconds, kMaxFrameTime) * timeScale_;
    ++frames_;
    accumulator_ += delta_;
    // A tiny epsilon keeps 0.02 s frames from drifting to zero or two steps.
    int steps = 0;
    while (accumulator_ + 1e-9 >= kFixedStep) {
        accumulator_ -= kFixedStep;
        ++steps;
    }
    return steps;
}

void Clock::beginFixedStep() {
    inFixed_ = true;
}

void Clock::endFixedStep() {
    fixedTime_ += kFixedStep;
    inFixed_ = false;
}

} // namespace wm
