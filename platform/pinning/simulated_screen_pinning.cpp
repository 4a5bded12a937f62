/*
 * Records every call first, then either hands back the scripted failure or flips the flag.
 */
#include "platform/pinning/simulated_screen_pinning.h"

namespace wm {

ScreenPinning::Failure SimulatedScreenPinning::consumeFailure() {
    Failure f = std::move(failNext_);
    // A moved-from optional still holds a value; without the reset, later calls would fail too.
    failNext_.reset();
    return f;
}

ScreenPinning::Failure SimulatedScreenPinning::pin() {
    calls_.push_back("pin");
    if (auto f = consumeFailure()) return f;
    pinned_ = true;
    return std::nullopt;
}

ScreenPinning::Failure SimulatedScreenPinning::unpin() {
    calls_.push_back("unpin");
    if (auto f = consumeFailure()) return f;
    pinned_ = false;
    return std::nullopt;
}

} // namespace wm
