// Screen pinning: the service the game sees, the default that has no screen to pin, the
// refusal of a window close while pinned, and the desktop pinning over a real SDL window
// (fullscreen, keyboard grab, the shortcut hint), which must leave nothing behind when it is
// released or when the game quits while pinned.

#include "platform/pinning/screen_pinning.h"
#include "platform/pinning/sdl_screen_pinning.h"
#include "platform/pinning/simulated_screen_pinning.h"
#include "platform/pinning/unavailable_screen_pinning.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace wm {
namespace {

class ScreenPinningService : public ::testing::Test {
protected:
    ~ScreenPinningService() override {
        ScreenPinning::install(nullptr);
        ScreenPinning::setCloseRefusedHandler({});
        ScreenPinning::requestPinAtStart(false);
    }
};

TEST_F(ScreenPinningService, WithNothingInstalledPinningFailsWithAMessage) {
    ScreenPinning::install(nullptr);
    auto failure = ScreenPinning::current().pin();
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, UnavailableScreenPinning::kMessage);
    EXPECT_FALSE(ScreenPinning::current().isPinned());
}

TEST_F(ScreenPinningService, ACloseIsRefusedOnlyWhilePinned) {
    auto pinning = std::make_shared<SimulatedScreenPinning>();
    ScreenPinning::install(pinning);
    int refused = 0;
    ScreenPinning::setCloseRefusedHandler([&] { ++refused; });
    EXPECT_FALSE(ScreenPinning::refuseClose());
    EXPECT_FALSE(pinning->pin());
    EXPECT_TRUE(ScreenPinning::refuseClose());
    EXPECT_EQ(refused, 1);
    EXPECT_FALSE(pinning->unpin());
    EXPECT_FALSE(ScreenPinning::refuseClose());
    EXPECT_EQ(refused, 1);
}

TEST_F(ScreenPinningService, AScriptedFailureChangesNothing) {
    SimulatedScreenPinning pinning;
    pinning.failNext("refused");
    EXPECT_EQ(pinning.pin(), std::optional<std::string>("refused"));
    EXPECT_FALSE(pinning.isPinned());
    EXPECT_FALSE(pinning.pin());
    EXPECT_TRUE(pinning.isPinned());
    EXPECT_EQ(pinning.calls(), (std::vector<std::string>{"pin", "pin"}));
}

TEST_F(ScreenPinningService, TheStartLockedRequestIsTakenOnce) {
    ScreenPinning::requestPinAtStart(true);
    EXPECT_TRUE(ScreenPinning::takePinAtStartRequest());
    EXPECT_FALSE(ScreenPinning::takePinAtStartRequest());
}

// ---- over SDL: a real window (X11 under xvfb-run, else SDL's dummy driver)

class SdlScreenPinningTest : public ::testing::Test {
protected:
    SdlScreenPinningTest() {
        hasDisplay = std::getenv("DISPLAY") != nullptr;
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
    SDL_Window* window = nullptr;
};

TEST_F(SdlScreenPinningTest, PinsWithFullscreenAndAKeyboardGrabAndUnpinsCleanly) {
    ASSERT_TRUE(window) << SDL_GetError();
    SdlScreenPinning pinning(window);
    pinning.focusWaitMs = 1000;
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
        pinning.focusWaitMs = 1000;
        auto failure = pinning.pin();
        if (hasDisplay) ASSERT_FALSE(failure) << *failure;
    }
    EXPECT_TRUE(nothingLeftBehind());
}

} // namespace
} // namespace wm
