// The game holds while its window is out of sight and goes on where it stopped.

#include "harness/audio_fixture.h"
#include "harness/log_capture.h"
#include "platform/host/away_pause.h"

#include <gtest/gtest.h>

namespace wm::test {
namespace {

class AwayPauseTest : public AudioFixture {};

TEST_F(AwayPauseTest, OutOfSightHoldsFramesAndSoundAndComingBackResumesThem) {
    LogCapture log;
    AwayPause away(runtime());
    EXPECT_TRUE(away.update(true));
    EXPECT_FALSE(recorder().paused());

    EXPECT_FALSE(away.update(false)) << "no frame runs while hidden";
    EXPECT_TRUE(recorder().paused()) << "every voice, music included, holds";
    // A second hidden turn, so the count below would be two if the pause were announced each time.
    EXPECT_FALSE(away.update(false));
    EXPECT_EQ(log.countContaining("game paused"), 1u) << "said once, not every turn";

    EXPECT_TRUE(away.update(true));
    EXPECT_FALSE(recorder().paused());
    EXPECT_EQ(log.countContaining("game resumed"), 1u);
}

TEST_F(AwayPauseTest, ComingBackNeverSwitchesOnASoundTheParentSwitchedOff) {
    AwayPause away(runtime());
    // Two separate holds meet in the recorder: this switch and the hidden window. Sound plays only
    // when both are off, so after the window returns the switch alone still keeps it paused.
    audio().setPaused(true); // sound switched off in the options
    away.update(false);
    away.update(true);
    EXPECT_TRUE(recorder().paused());
    audio().setPaused(false);
    EXPECT_FALSE(recorder().paused());
}

TEST_F(AwayPauseTest, SwitchingSoundOnWhileHiddenWaitsForTheWindow) {
    AwayPause away(runtime());
    away.update(false);
    // The switch is off but the window is still hidden, so the output stays paused until
    // update(true) lifts the other hold.
    audio().setPaused(false);
    EXPECT_TRUE(recorder().paused());
    away.update(true);
    EXPECT_FALSE(recorder().paused());
}

} // namespace
} // namespace wm::test
