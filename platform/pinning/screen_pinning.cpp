/*
 * Holds the run's one pinning service, the close-refused handler and the pin-at-start request in a
 * single shared state. Neither service nor handler is ever left empty, so both are used without a
 * null check.
 */
#include "platform/pinning/screen_pinning.h"

#include "platform/core/log.h"
#include "platform/pinning/unavailable_screen_pinning.h"

namespace wm {

namespace {
struct PinningState {
    std::shared_ptr<ScreenPinning> service = std::make_shared<UnavailableScreenPinning>();
    std::function<void()> closeRefused = [] {};
    bool pinAtStart = false;
};
PinningState& state() {
    // Built on first use, so calls made during static initialisation find it ready.
    static PinningState s;
    return s;
}
} // namespace

// The reference does not keep the service alive: install() may drop the last owner, so fetch it
// anew for each use.
ScreenPinning& ScreenPinning::current() {
    return *state().service;
}

void ScreenPinning::install(std::shared_ptr<ScreenPinning> service) {
    state().service = service ? std::move(service) : std::make_shared<UnavailableScreenPinning>();
}

void ScreenPinning::setCloseRefusedHandler(std::function<void()> handler) {
    state().closeRefused = handler ? std::move(handler) : [] {};
}

bool ScreenPinning::refuseClose() {
    if (!current().isPinned()) return false;
    Log::info("the window stays open: the screen is pinned");
    auto handler = state().closeRefused; // the handler may replace itself
    handler();
    return true;
}

void ScreenPinning::requestPinAtStart(bool on) {
    state().pinAtStart = on;
}

bool ScreenPinning::takePinAtStartRequest() {
    // Reading clears the request, so a second call returns false.
    bool requested = state().pinAtStart;
    state().pinAtStart = false;
    return requested;
}

} // namespace wm
