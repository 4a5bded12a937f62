#pragma once
// Pinning that only keeps the state: for tests (which script failures and read the calls) and
// for a headless run started with the lock on, where no window exists that could be left.

#include "platform/pinning/screen_pinning.h"

#include <string>
#include <vector>

namespace wm {

class SimulatedScreenPinning final : public ScreenPinning {
public:
    Failure pin() override;
    Failure unpin() override;
    bool isPinned() const override { return pinned_; }

    // The next pin or unpin fails with `message` and changes nothing.
    void failNext(std::string message) { failNext_ = std::move(message); }
    // "pin" and "unpin", in order of the calls.
    const std::vector<std::string>& calls() const { return calls_; }

private:
    Failure consumeFailure();

    bool pinned_ = false;
    Failure failNext_;
    std::vector<std::string> calls_;
};

} // namespace wm
