// The child lock in the shipped farm scene, played with real touches: the slide, the
// confirmation, the refusals while locked (the back key, the leave button, the window's close
// box), the unlock panel and the interstitial request after unlocking.

#include "core/events/messages.h"
#include "platform/animation/animator.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/camera/camera.h"
#include "platform/core/clock.h"
#include "platform/pinning/unavailable_screen_pinning.h"
#include "platform/render/sprite_renderer.h"
#include "shell/child_lock/lock_button_controller.h"
#include "shell/shipped_scene_fixture.h"

namespace wm::test {
namespace {

constexpr const char* kLock = "BackMenu/LockButton";
constexpr const char* kButton = "BackMenu/LockButton/Button";
// The minute-long waits are game time the panel's timer counts, not touches: the longest frame
// the clock takes lets them pass in a sixth of the frames.
constexpr double kLongFrame = Clock::kMaxFrameTime;

// Constructing the fixture starts the farm scene, so a test body always begins with the scene
// running and the button at rest. Anything that must be set before the scene starts cannot be set
// from a test in this class; ChildLockAtStart exists for that. Touches go in as screen pixels, and
// results are read back from the controller, the scene objects and the global lock flag.
class ChildLock : public ShippedSceneFixture {
protected:
    ChildLock() {
        start("GameScene1Farm");
        controller = component<LockButtonController>(kButton);
        // Measured once, before any touch. It is both where each slide puts its finger down and
        // what nearRest compares with, so a slide begun while the button is elsewhere would still
        // press at this point.
        rest = buttonOnScreen();
    }

    // Projects the object's world position through the main camera into pixels, the unit touches
    // use, with y growing upward. The position is read at each call, so a moving object gives a
    // new answer every frame.
    Vec2 onScreen(const std::string& path) {
        return Camera::main()->worldToScreenPoint(object(path)->transform().position().xy());
    }
    Vec2 buttonOnScreen() { return onScreen(kButton); }
    Vec2 slotOnScreen() { return onScreen(std::string(kLock) + "/TargetContainer/Target"); }

    // A finger from the button's rest position `dx` pixels sideways (and `dy` up) over
    // `frames` frames, held still there for `holdFrames` frames before it lifts: an adult
    // slides the button into the slot and holds it there a moment.
    void slide(float dx, int frames = 20, float dy = 0, int holdFrames = 40) {
        // The press gets a frame of its own, so the controller sees the finger land on the button
        // before it moves.
        input().touchDown(5, rest);
        step();
        for (int i = 1; i <= frames; ++i) {
            // Each move is measured from the rest position, not from the previous move, so
            // rounding does not add up and the last one lands exactly on the full offset. With dx
            // -200 over 20 frames, frame 5 is at -50. The float casts matter: integer division
            // would give 0 until the last frame.
            input().touchMove(5, rest + Vec2{dx, dy} * (float(i) / float(frames)));
            step();
        }
        // No further moves are sent here; the finger stays down at the end point while frames
        // pass. With the defaults a whole slide takes 1 + 20 + 40 + 1 = 62 frames.
        step(holdFrames);
        input().touchUp(5, rest + Vec2{dx, dy});
        step();
    }
    // Goes 40 pixels past the slot's centre: with the slot 100 pixels right of the rest position,
    // the finger would travel 140.
    void slideToTheSlot() { slide(slotOnScreen().x - rest.x + 40); }
    void lockIt() {
        slideToTheSlot();
        tapAt(std::string(kLock) + "/Panel/Box/Buttons/Confirm");
        // A fatal assertion in a helper only returns from the helper. The calling test is marked
        // failed but runs on, so later failures in it may merely follow from this one.
        ASSERT_TRUE(GlobalSettings::IsLockActive);
    }
    std::string state() { return component<Animator>(kButton)->currentState(); }
    int refusals() {
        // Counts every play since the recording began, not just new ones, so a test that presses
        // twice compares against the running total.
        return int(AudioSystem::current()->recording()->playsOf("Sounds/lock_refuse").size());
    }
    // The pixel and a half of slack allows for rounding in the projection and for a button that
    // has not settled exactly.
    bool nearRest() { return Vec2::distance(buttonOnScreen(), rest) < 1.5f; }
    const Sprite& buttonSprite() { return component<SpriteRenderer>(kButton)->sprite; }
    const Sprite& slotSprite() {
        return component<SpriteRenderer>(std::string(kLock) + "/TargetContainer/Target")->sprite;
    }
    void pressLeaveTwice() {
        tapAt("BackMenu/Leave/LeaveButton");
        tapAt("BackMenu/Leave/LeaveButton");
    }

    LockButtonController* controller = nullptr;
    Vec2 rest;
};

TEST_F(ChildLock, SitsSmallInTheTopRightCorner) {
    Vec2 screen{float(Application::screenWidth()), float(Application::screenHeight())};
    EXPECT_GT(rest.x, 0.8f * screen.x);
    EXPECT_GT(rest.y, 0.8f * screen.y);
    EXPECT_LT(slotOnScreen().x, screen.x);
    EXPECT_GT(slotOnScreen().x, rest.x) << "the slide runs to the right";
}

TEST_F(ChildLock, ATapWithoutASlidePlaysMainThenEmptyAndLocksNothing) {
    input().touchDown(1, rest);
    step();
    EXPECT_EQ(state(), "Main");
    // The swipe counts as started from the press alone, before any movement; the short slides
    // below check that lifting the finger clears it again.
    EXPECT_TRUE(controller->startedSwipe());
    input().touchUp(1, rest);
    step();
    EXPECT_EQ(state(), "Empty");
    EXPECT_FALSE(shows(std::string(kLock) + "/Panel"));
    EXPECT_FALSE(GlobalSettings::IsLockActive);
}

struct ShortSlide {
    const char* name;
    float dx; // pixels
};
class ChildLockShortSlide : public ChildLock, public ::testing::WithParamInterface<ShortSlide> {};

TEST_P(ChildLockShortSlide, PutsTheButtonBackWhenTheFingerLifts) {
    slide(GetParam().dx);
    EXPECT_TRUE(nearRest());
    EXPECT_FALSE(controller->startedSwipe());
    EXPECT_FALSE(shows(std::string(kLock) + "/Panel"));
    EXPECT_FALSE(GlobalSettings::IsLockActive);
    // An empty call list shows that the platform was never asked, which the lock flag alone could
    // not tell from a request that failed.
    EXPECT_TRUE(pinning->calls().empty());
}

// One slide goes away from the slot and one goes towards it but ends after 40 pixels. The names
// become part of the test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Slides, ChildLockShortSlide,
                         ::testing::Values(ShortSlide{"ToTheLeft", -200},
                                           ShortSlide{"StoppingShort", 40}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ToddlerSwipe {
    const char* name;
    int frames;
    float dy; // pixels off the track at the end
    int holdFrames;
};
class ChildLockToddlerSwipe : public ChildLock,
                              public ::testing::WithParamInterface<ToddlerSwipe> {};

// Each swipe is tried in both states, because the same gesture locks and unlocks. While unlocked
// it must not bring up the question; while locked it must not release the lock.
TEST_P(ChildLockToddlerSwipe, DoesNotWorkTheLock) {
    const auto& p = GetParam();
    slide(slotOnScreen().x - rest.x + 40, p.frames, p.dy, p.holdFrames);
    EXPECT_FALSE(shows(std::string(kLock) + "/Panel"));
    // Also needed by the next step: lockIt presses at the rest position and would miss a button
    // left further along the track.
    EXPECT_TRUE(nearRest());
    lockIt();
    slide(slotOnScreen().x - rest.x + 40, p.frames, p.dy, p.holdFrames);
    EXPECT_TRUE(GlobalSettings::IsLockActive);
}

// Each case spoils one part of the slide that works (20 frames, level, held for 40). The first is
// quick and lifts without a hold, the second holds for only 20 frames, and the third keeps the
// good timing but ends 260 pixels below the track. Together with the default slide, they place the
// required hold somewhere above 20 frames and at most 40.
INSTANTIATE_TEST_SUITE_P(Swipes, ChildLockToddlerSwipe,
                         ::testing::Values(ToddlerSwipe{"ThroughTheSlotWithoutHolding", 5, 0, 0},
                                           ToddlerSwipe{"HeldTooBriefly", 20, 0, 20},
                                           ToddlerSwipe{"ADiagonalSwipe", 20, -260, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChildLock, TheButtonFollowsTheFingerSidewaysOnly) {
    input().touchDown(1, rest);
    step();
    input().touchMove(1, rest + Vec2{30, 40});
    step();
    input().touchMove(1, rest + Vec2{50, 60});
    step();
    // The last move was (50, 60) from rest, so the button is expected 50 pixels to the right at
    // its old height; the finger's 60 upward are dropped.
    EXPECT_NEAR(buttonOnScreen().x, rest.x + 50, 1.5f);
    EXPECT_NEAR(buttonOnScreen().y, rest.y, 1.5f);
    input().touchUp(1, rest + Vec2{50, 60});
    step();
}

TEST_F(ChildLock, ASlideIntoTheSlotAsksFirstAndConfirmingPinsTheGame) {
    slideToTheSlot();
    EXPECT_TRUE(shows(std::string(kLock) + "/Panel"));
    EXPECT_FALSE(GlobalSettings::IsLockActive) << "not before the adult confirms";
    // The button goes home even after a successful slide, while the question is still open; it
    // does not wait in the slot for the answer.
    EXPECT_TRUE(nearRest());
    tapAt(std::string(kLock) + "/Panel/Box/Buttons/Confirm");
    EXPECT_TRUE(GlobalSettings::IsLockActive);
    EXPECT_TRUE(pinning->isPinned());
    EXPECT_FALSE(shows(std::string(kLock) + "/Panel"));
    EXPECT_EQ(buttonSprite(), controller->lockedSprite);
    EXPECT_EQ(slotSprite(), controller->lockedSpriteTarget);
    // Button, slot and shadow are separate renderers, so each has to change its picture; the
    // shadow shares the button's locked sprite.
    EXPECT_EQ(component<SpriteRenderer>(std::string(kLock) + "/ButtonShadow")->sprite,
              controller->lockedSprite);
}

TEST_F(ChildLock, CancellingTheQuestionLocksNothing) {
    slideToTheSlot();
    tapAt(std::string(kLock) + "/Panel/Box/Buttons/Cancel");
    EXPECT_FALSE(shows(std::string(kLock) + "/Panel"));
    EXPECT_FALSE(GlobalSettings::IsLockActive);
    EXPECT_EQ(buttonSprite(), controller->unlockedSprite);
}

enum class Attempt { BackKey, LeaveButton, WindowClose };
struct LeaveAttempt {
    const char* name;
    Attempt attempt;
};
class ChildLockRefuses : public ChildLock, public ::testing::WithParamInterface<LeaveAttempt> {
protected:
    void attempt() {
        switch (GetParam().attempt) {
        case Attempt::BackKey:
            pressBack();
            break;
        case Attempt::LeaveButton:
            pressLeaveTwice();
            break;
        case Attempt::WindowClose:
            // A true result means the close request was turned down. The frame after it lets the
            // controller react before the test looks at the state.
            EXPECT_TRUE(ScreenPinning::refuseClose());
            step();
            break;
        }
    }
};

TEST_P(ChildLockRefuses, TheAttemptOnlyShakesTheLockWithItsSound) {
    lockIt();
    attempt();
    EXPECT_EQ(state(), "Shake");
    // Exactly one, also for the leave button, whose attempt is two taps: the second must not start
    // another refusal.
    EXPECT_EQ(refusals(), 1);
    EXPECT_TRUE(controller->animationIsOn());
    // Gives a scene change time to show itself. Checking straight after the attempt would pass
    // even if a load were about to begin.
    stepSeconds(2);
    EXPECT_EQ(activeScene(), "GameScene1Farm");
    EXPECT_FALSE(runtime().scenes().hasPendingLoad());
    EXPECT_TRUE(opened.empty());
}

INSTANTIATE_TEST_SUITE_P(Attempts, ChildLockRefuses,
                         ::testing::Values(LeaveAttempt{"BackKey", Attempt::BackKey},
                                           LeaveAttempt{"LeaveButton", Attempt::LeaveButton},
                                           LeaveAttempt{"WindowClose", Attempt::WindowClose}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChildLock, TheShakeShowsTheLockInTheMiddleAndBringsItBack) {
    lockIt();
    pressBack();
    stepSeconds(1);
    // Halfway across and a quarter of the way up from the bottom, since y grows upward. The button
    // is there one second into the shake and home again by 2.2 seconds.
    Vec2 middle{0.5f * Application::screenWidth(), 0.25f * Application::screenHeight()};
    EXPECT_LT(Vec2::distance(buttonOnScreen(), middle), 12.0f);
    pressBack(); // during the shake: nothing more
    EXPECT_EQ(refusals(), 1);
    stepSeconds(1.2);
    EXPECT_TRUE(nearRest());
    EXPECT_FALSE(controller->animationIsOn());
    EXPECT_EQ(state(), "Empty");
}

TEST_F(ChildLock, WhileTheLockShakesTheButtonIgnoresSlides) {
    lockIt();
    pressBack();
    // The slide's 62 frames are about a second at sixty frames a second, so its hold ends while
    // the shake is still running. The same slide would otherwise unlock.
    slideToTheSlot();
    EXPECT_TRUE(GlobalSettings::IsLockActive);
}

TEST_F(ChildLock, TheBackKeyWhileUnlockedIsNotTheLocksBusiness) {
    pressBack();
    EXPECT_FALSE(controller->animationIsOn());
    EXPECT_EQ(refusals(), 0);
    // The back key does its ordinary job here and leads to the scene selector, while the
    // controller neither shakes nor plays its sound.
    stepUntilLoaded();
    EXPECT_EQ(activeScene(), "SceneSelector");
}

TEST_F(ChildLock, SlidingAgainUnpinsAndShowsTheUnlockPanelForAMinute) {
    lockIt();
    slideToTheSlot();
    EXPECT_FALSE(GlobalSettings::IsLockActive);
    EXPECT_FALSE(pinning->isPinned());
    EXPECT_EQ(buttonSprite(), controller->unlockedSprite);
    EXPECT_TRUE(shows(std::string(kLock) + "/PanelUnlock"));
    EXPECT_TRUE(GameManager::IsUnlockedPanelVisible());
    stepSeconds(60, kLongFrame); // one second before the ad may be asked for, then the minute
    EXPECT_TRUE(shows(std::string(kLock) + "/PanelUnlock"));
    // The panel is due to close about 61 seconds after the unlock: one second of waiting, then
    // sixty on the timer. It is still up at 60 and gone by 61.5.
    stepSeconds(1.5);
    EXPECT_FALSE(shows(std::string(kLock) + "/PanelUnlock"));
}

struct AdOnUnlock {
    const char* name;
    bool switchOn;
    bool nimbus;
    int expected; // ShowInterstitialAd messages; -1 none
};
class ChildLockUnlockAd : public ChildLock, public ::testing::WithParamInterface<AdOnUnlock> {};

TEST_P(ChildLockUnlockAd, TheInterstitialIsAskedForOneSecondAfterTheUnlockPanel) {
    // The scene is already running when these are set, so the controller has to read them at the
    // time of the unlock, not once at its start.
    GlobalSettings::InterstitalShowAdOnUnlock = GetParam().switchOn;
    GlobalSettings::UseNimbusAds = GetParam().nimbus;
    messages();
    lockIt();
    slideToTheSlot();
    tapAt(std::string(kLock) + "/PanelUnlock/Box/Close"); // closed at once: the ask still comes
    EXPECT_FALSE(shows(std::string(kLock) + "/PanelUnlock"));
    // Nothing may be sent at the moment of unlocking; the request belongs to the one-second delay,
    // which 1.1 seconds then passes.
    EXPECT_TRUE(messages().of<Events::ShowInterstitialAd>().empty());
    stepSeconds(1.1);
    auto ads = messages().of<Events::ShowInterstitialAd>();
    if (GetParam().expected < 0) {
        EXPECT_TRUE(ads.empty());
    } else {
        ASSERT_EQ(ads.size(), 1u);
        EXPECT_EQ(int(ads[0].AdManager), GetParam().expected);
    }
    // Takes the total past 61 seconds, when the timer would have closed the panel, to show that a
    // panel closed early stays closed.
    stepSeconds(60, kLongFrame);
    EXPECT_FALSE(shows(std::string(kLock) + "/PanelUnlock"));
}

// The expected number is the AdManager value in the message: 0 with only the first switch on, 1
// with both. With the first switch off no message is sent.
INSTANTIATE_TEST_SUITE_P(Switches, ChildLockUnlockAd,
                         ::testing::Values(AdOnUnlock{"Off", false, false, -1},
                                           AdOnUnlock{"FirstNetwork", true, false, 0},
                                           AdOnUnlock{"SecondNetwork", true, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChildLock, AfterUnlockingTheLeaveButtonLeavesAgain) {
    lockIt();
    slideToTheSlot();
    stepSeconds(1.1); // past the press-twice window of the refused presses
    pressLeaveTwice();
    stepUntilLoaded();
    EXPECT_EQ(activeScene(), "SceneSelector");
}

TEST_F(ChildLock, AFailedPinShowsThePlatformsMessageAndLeavesTheGameUnlocked) {
    // Set before the slide, but it takes effect at Confirm, the first point where pinning is
    // requested.
    pinning->failNext("no pinning here");
    slideToTheSlot();
    tapAt(std::string(kLock) + "/Panel/Box/Buttons/Confirm");
    EXPECT_FALSE(GlobalSettings::IsLockActive);
    EXPECT_EQ(buttonSprite(), controller->unlockedSprite);
    EXPECT_EQ(text("BackMenu/LockDebugText"), "no pinning here");
    EXPECT_EQ(LockTaskMode::ErrorMsg, "no pinning here");
    // One error in all and one line holding the message: the failure is logged once, besides being
    // shown on screen and kept in ErrorMsg.
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_EQ(log.countContaining("no pinning here"), 1u);
}

TEST_F(ChildLock, AFailedUnpinKeepsTheLockButShowsTheUnlockPanel) {
    lockIt();
    // Has to come after lockIt, or the failure would hit the pin instead of the unpin.
    pinning->failNext("stuck");
    slideToTheSlot();
    // The flag and the sprite follow what the platform really did, so both stay locked, yet the
    // panel opens whether or not the unpin worked.
    EXPECT_TRUE(GlobalSettings::IsLockActive);
    EXPECT_EQ(buttonSprite(), controller->lockedSprite);
    EXPECT_TRUE(shows(std::string(kLock) + "/PanelUnlock"));
    EXPECT_EQ(text("BackMenu/LockDebugText"), "stuck");
}

TEST_F(ChildLock, WithoutAScreenToPinTheLockSaysWhy) {
    // With no pinning installed, confirming fails like a refused pin, and the text comes from the
    // unavailable implementation.
    ScreenPinning::install(nullptr);
    slideToTheSlot();
    tapAt(std::string(kLock) + "/Panel/Box/Buttons/Confirm");
    EXPECT_FALSE(GlobalSettings::IsLockActive);
    EXPECT_EQ(text("BackMenu/LockDebugText"), UnavailableScreenPinning::kMessage);
}

// Derives from the scene fixture directly because ChildLock's constructor would already have
// started the scene, too late for a request that must come first.
class ChildLockAtStart : public ShippedSceneFixture {};

TEST_F(ChildLockAtStart, ARunStartedLockedIsLockedFromItsFirstFrames) {
    ScreenPinning::requestPinAtStart(true);
    start("GameScene1Farm");
    EXPECT_TRUE(GlobalSettings::IsLockActive);
    EXPECT_TRUE(pinning->isPinned());
    EXPECT_EQ(component<SpriteRenderer>(kButton)->sprite,
              component<LockButtonController>(kButton)->lockedSprite);
    // Both leave circles are hidden from the start, before anything has been pressed.
    EXPECT_FALSE(shows("BackMenu/Leave/buttonCircle50"));
    EXPECT_FALSE(shows("BackMenu/Leave/buttonCircle100"));
    pressBack();
    stepSeconds(1);
    EXPECT_EQ(activeScene(), "GameScene1Farm");
}

} // namespace
} // namespace wm::test
