#include "platform/pinning/sdl_screen_pinning.h"

#include "platform/core/log.h"

#include <SDL.h>

namespace wm {

namespace {
constexpr std::uint32_t kFullscreenFlags = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP;
}

SdlScreenPinning::~SdlScreenPinning() {
    if (pinned_) restore(); // quitting while pinned leaves no grab behind
}

ScreenPinning::Failure SdlScreenPinning::pin() {
    if (pinned_) return std::nullopt;
    if (!window_) return std::string("screen pinning failed: no window");
    fullscreenBefore_ = SDL_GetWindowFlags(window_) & kFullscreenFlags;
    const char* hint = SDL_GetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED);
    altTabHintBefore_ = hint ? std::optional<std::string>(hint) : std::nullopt;
    SDL_SetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED, "0");
    if (!fullscreenBefore_ &&
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        std::string message =
            std::string("screen pinning failed: no fullscreen: ") + SDL_GetError();
        restore();
        return message;
    }
    SDL_RaiseWindow(window_);
    SDL_SetWindowKeyboardGrab(window_, SDL_TRUE);
    if (!waitForGrab()) {
        restore();
        return std::string(kGrabRefused);
    }
    pinned_ = true;
    Log::info("screen pinned: fullscreen with the keyboard grabbed");
    return std::nullopt;
}

// The grab takes effect once the window has the keyboard focus, which a window manager hands
// over asynchronously, and which without one nobody hands over: the window asks for it until it
// is mapped and has it. The events this pumps stay queued for the display.
bool SdlScreenPinning::waitForGrab() const {
    for (int waited = 0;; waited += 10) {
        if (SDL_GetWindowKeyboardGrab(window_)) return true;
        if (waited >= focusWaitMs) return false;
        SDL_SetWindowInputFocus(window_);
        SDL_PumpEvents();
        SDL_Delay(10);
    }
}

ScreenPinning::Failure SdlScreenPinning::unpin() {
    if (pinned_) {
        restore();
        Log::info("screen unpinned");
    }
    return std::nullopt;
}

void SdlScreenPinning::restore() {
    pinned_ = false;
    if (window_) {
        SDL_SetWindowKeyboardGrab(window_, SDL_FALSE);
        if ((SDL_GetWindowFlags(window_) & kFullscreenFlags) != fullscreenBefore_)
            SDL_SetWindowFullscreen(window_, fullscreenBefore_);
    }
    if (altTabHintBefore_)
        SDL_SetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED, altTabHintBefore_->c_str());
    else
        SDL_ResetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED);
}

} // namespace wm
