#pragma once
// Pinning on the desktop: the window goes fullscreen and grabs the keyboard, so system
// shortcuts (switching or closing windows, the system key) reach the game instead of the
// desktop; the host refuses the window's close request meanwhile. Unpinning, and destroying the
// service while pinned (quitting), put the window, the grab and the shortcut setting back as
// they were.

#include "platform/pinning/screen_pinning.h"

#include <cstdint>
#include <optional>
#include <string>

struct SDL_Window;

namespace wm {

class SdlScreenPinning final : public ScreenPinning {
public:
    static constexpr const char* kGrabRefused =
        "screen pinning failed: the window manager refused the keyboard grab";

    explicit SdlScreenPinning(SDL_Window* window) : window_(window) {}
    ~SdlScreenPinning() override;
    SdlScreenPinning(const SdlScreenPinning&) = delete;
    SdlScreenPinning& operator=(const SdlScreenPinning&) = delete;

    Failure pin() override;
    Failure unpin() override;
    bool isPinned() const override { return pinned_; }

    // Milliseconds pin() waits for the window to get the keyboard focus the grab needs.
    int focusWaitMs = 250;

private:
    bool waitForGrab() const;
    void restore();

    SDL_Window* window_;
    bool pinned_ = false;
    std::uint32_t fullscreenBefore_ = 0;
    std::optional<std::string> altTabHintBefore_;
};

} // namespace wm
