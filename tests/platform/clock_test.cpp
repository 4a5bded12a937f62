// The clock: game time held to the longest frame and scaled, wall-clock time as it passes.

#include "platform/core/clock.h"

#include <gtest/gtest.h>

namespace wm::test {
namespace {

// Feeds a Clock three frames of equal length and compares game time, which is scaled and capped
// per frame, with wall-clock time, which is neither. Each case sets the scale before the first
// frame, so it holds for the whole run.
struct FrameCase {
    const char* name;
    double frameSeconds;
    float timeScale;
    double gameTime; // at the start of the third frame
    double realtime; // after three frames
};

class ClockFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(ClockFrames, AdvanceGameAndWallClockTime) {
    Clock clock;
    clock.setTimeScale(GetParam().timeScale);
    clock.beginFrame(GetParam().frameSeconds);
    EXPECT_EQ(clock.time(), 0) << "the first frame starts at 0";
    clock.beginFrame(GetParam().frameSeconds);
    clock.beginFrame(GetParam().frameSeconds);
    // Game time has moved by two frames, since the first starts at 0, while wall-clock time
    // already counts three: at 0.02 s that is 0.04 against 0.06.
    EXPECT_NEAR(clock.time(), GetParam().gameTime, 1e-12);
    EXPECT_NEAR(clock.realtime(), GetParam().realtime, 1e-12);
    // Paused and negative frames add no game time but are still counted.
    EXPECT_EQ(clock.frameCount(), 3);
}

// In the hitch case each 2 s frame adds just 0.1 s of game time, so two of them give 0.2, while
// the wall clock takes the full 6.0.
INSTANTIATE_TEST_SUITE_P(Frames, ClockFrames,
                         ::testing::Values(FrameCase{"Normal", 0.02, 1, 0.04, 0.06},
                                           FrameCase{"HalfSpeed", 0.02, 0.5f, 0.02, 0.06},
                                           FrameCase{"Paused", 0.02, 0, 0, 0.06},
                                           FrameCase{"HitchHoldsGameTimeNotWallClock", 2.0, 1, 0.2,
                                                     6.0},
                                           FrameCase{"NegativeFrameCountsAsNone", -1.0, 1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClockScale, ANegativeTimeScaleCountsAsPaused) {
    Clock clock;
    clock.setTimeScale(-2);
    EXPECT_EQ(clock.timeScale(), 0);
}

} // namespace
} // namespace wm::test
