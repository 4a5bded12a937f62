// The desktop pinning over a real SDL window (fullscreen, keyboard grab, the shortcut hint),
// which must leave nothing behind when it is released or when the game quits while pinned. It
// checks the engine's SDL back end against SDL itself, so it includes SDL (scripts/check_layers.sh
// lets tests named sdl_*_test.cpp do that).

#include "platform/pinning/sdl_screen_pinning.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace wm {
namespace {

// ---- over SDL: a real window (X11 under xvfb-run, else SDL's dummy driver)

class SdlScreenPinningTest : public ::testing::Test {
protected:
    SdlScreenPinningTest() {
        hasDisplay = std::getenv("DISPLAY") != nullptr;
        // A loaded machine maps the window late; the dummy driver never grants the grab, so
        // waiting there only waits.
        focusWaitMs = hasDisplay ? 5000 : 100;
        if (!hasDisplay) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("pinning test", 0, 0, 320, 240, SDL_WINDOW_SHOWN);
        SDL_SetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED, "1"); // the desktop's own choice
        for (int i = 0; i < 20; ++i) {                          // let the window appear
            SDL_PumpEvents();
            SDL_Delay(5);
        }
    }
    ~SdlScreenPinningTest() override {
        if (window) SDL_DestroyWindow(window);
        SDL_ResetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool nothingLeftBehind() const {
        auto flags = SDL_GetWindowFlags(window);
        const char* hint = SDL_GetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED);
        return !(flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) &&
               !(flags & SDL_WINDOW_KEYBOARD_GRABBED) && !SDL_GetWindowKeyboardGrab(window) &&
               hint && std::string(hint) == "1";
    }

    bool hasDisplay = false;
    int focusWaitMs = 0;
    SDL_Window* window = nullptr;
};

TEST_F(SdlScreenPinningTest, PinsWithFullscreenAndAKeyboardGrabAndUnpinsCleanly) {
    ASSERT_TRUE(window) << SDL_GetError();
    SdlScreenPinning pinning(window);
    pinning.focusWaitMs = focusWaitMs;
    auto failure = pinning.pin();
    if (!hasDisplay) {
        // Nothing can hold the keyboard here: the failure says so and nothing is left changed.
        ASSERT_TRUE(failure);
        EXPECT_EQ(*failure, SdlScreenPinning::kGrabRefused);
        EXPECT_FALSE(pinning.isPinned());
        EXPECT_TRUE(nothingLeftBehind());
        return;
    }
    ASSERT_FALSE(failure) << *failure;
    EXPECT_TRUE(pinning.isPinned());
    EXPECT_TRUE(SDL_GetWindowKeyboardGrab(window));
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED), "0");
    EXPECT_FALSE(pinning.unpin());
    EXPECT_FALSE(pinning.isPinned());
    EXPECT_TRUE(nothingLeftBehind());
}

TEST_F(SdlScreenPinningTest, QuittingWhilePinnedLeavesNoGrabBehind) {
    ASSERT_TRUE(window) << SDL_GetError();
    {
        SdlScreenPinning pinning(window);
        pinning.focusWaitMs = focusWaitMs;
        auto failure = pinning.pin();
        if (hasDisplay) ASSERT_FALSE(failure) << *failure;
    }
    EXPECT_TRUE(nothingLeftBehind());
}

} // namespace
} // namespace wm
