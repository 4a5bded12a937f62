// Screen pinning: the service the game sees, the default that has no screen to pin and the
// refusal of a window close while pinned (the desktop pinning over a real SDL window is in
// sdl_screen_pinning_test.cpp).

#include "platform/pinning/screen_pinning.h"
#include "platform/pinning/simulated_screen_pinning.h"
#include "platform/pinning/unavailable_screen_pinning.h"

#include <gtest/gtest.h>
#include <string>

namespace wm {
namespace {

// The installed pinning, the close handler and the start request are static state shared by all
// tests in the process, so the destructor puts each back after every test. The tests change that
// state through ScreenPinning or drive a simulated pinning directly. Pin and unpin return an
// optional message: a value means failure and an empty one success.
class ScreenPinningService : public ::testing::Test {
protected:
    ~ScreenPinningService() override {
        ScreenPinning::install(nullptr);
        ScreenPinning::setCloseRefusedHandler({});
        ScreenPinning::requestPinAtStart(false);
    }
};

TEST_F(ScreenPinningService, WithNothingInstalledPinningFailsWithAMessage) {
    // Null removes the pinning, yet current() still gives an object to call, whose pin() fails.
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
    // The handler runs for the refused close alone; the closes let through before and after leave
    // the count at 1.
    EXPECT_EQ(refused, 1);
    EXPECT_FALSE(pinning->unpin());
    EXPECT_FALSE(ScreenPinning::refuseClose());
    EXPECT_EQ(refused, 1);
}

TEST_F(ScreenPinningService, AScriptedFailureChangesNothing) {
    SimulatedScreenPinning pinning;
    // The scripted failure is used up by one call, so the second pin() succeeds. Both attempts are
    // recorded.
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

} // namespace
} // namespace wm
