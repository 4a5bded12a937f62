// DelaySmart: a game-time delay in milliseconds that ends quietly, at once, when its token is
// cancelled.

#include "core/helpers/fiber_helper.h"
#include "harness/scene_fixture.h"
#include "platform/tasks/scheduler.h"

namespace wm::test {
namespace {

double gameTime() {
    return Runtime::current().clock().time();
}

// Stores the game time at which the delay ended; the tests start the value at -1, meaning not yet.
// It is shared so that the coroutine can still write to it if it outlives the test's own
// variables.
Task<> noteEnd(Task<> delay, std::shared_ptr<double> endedAt) {
    co_await delay;
    *endedAt = gameTime();
}

Task<> cancelAfter(double seconds, CancellationSource* source, std::shared_ptr<double> at) {
    co_await Scheduler::current().delay(seconds);
    *at = gameTime();
    source->cancel();
}

using DelaySmart = SceneFixture;

TEST_F(DelaySmart, ASecondCancelledAt200MsEndsAt200MsWithoutAnError) {
    CancellationSource source;
    auto endedAt = std::make_shared<double>(-1);
    auto cancelledAt = std::make_shared<double>(-1);
    auto task = noteEnd(FiberHelper::DelaySmart(1000, source.token()), endedAt);
    cancelAfter(0.2, &source, cancelledAt).Forget();
    stepSeconds(0.5);
    ASSERT_NEAR(*cancelledAt, 0.2, 1e-9);
    // Exact equality is possible because both times are read from the same clock within one frame.
    EXPECT_EQ(*endedAt, *cancelledAt) << "the delay ends in the frame of the cancel";
    EXPECT_LT(*endedAt, 0.25);
    EXPECT_TRUE(task.isCompleted());
    EXPECT_FALSE(task.isFaulted());
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST_F(DelaySmart, AnAlreadyCancelledTokenEndsItAtOnce) {
    CancellationSource source;
    source.cancel();
    // No frame is stepped, so the task must already be complete when the call returns.
    EXPECT_TRUE(FiberHelper::DelaySmart(1000, source.token()).isCompleted());
}

struct DelayCase {
    const char* name;
    // A function and not a ready task, because the values are built when the suite is
    // instantiated, while a delay must start inside the running test.
    Task<> (*start)();
    double endsAt; // frames of 1/16 s
};

class DelaySmartTimes : public SceneFixture, public ::testing::WithParamInterface<DelayCase> {};

// Sixteenths of a second are exact in binary, so the sums carry no rounding and the times can be
// compared exactly. For 350 ms, five frames give 0.3125 s, which is too early, and the sixth gives
// 0.375 s.
TEST_P(DelaySmartTimes, EndInTheFirstFrameThatReachesTheirGameTime) {
    auto endedAt = std::make_shared<double>(-1);
    noteEnd(GetParam().start(), endedAt).Forget();
    while (*endedAt < 0 && now() < 3)
        step(1, 1.0 / 16);
    EXPECT_DOUBLE_EQ(*endedAt, GetParam().endsAt);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, DelaySmartTimes,
    ::testing::Values(
        DelayCase{"WholeSecond", [] { return FiberHelper::DelaySmart(1000); }, 1.0},
        DelayCase{"BetweenFrames", [] { return FiberHelper::DelaySmart(350); }, 0.375},
        DelayCase{"FloatMilliseconds", [] { return FiberHelper::DelaySmart(62.5f); }, 0.0625},
        DelayCase{"Zero", [] { return FiberHelper::DelaySmart(0); }, 0.0},
        DelayCase{"NegativeCountsAsZero", [] { return FiberHelper::DelaySmart(-40); }, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DelaySmart, CountsGameTimeSoAPauseHoldsIt) {
    auto endedAt = std::make_shared<double>(-1);
    noteEnd(FiberHelper::DelaySmart(100), endedAt).Forget();
    // The delay has already begun when time stops, so this tests a pause in the middle of a wait.
    // Frames keep running for thirty steps, but the game clock stands still.
    clock().setTimeScale(0);
    step(30);
    EXPECT_EQ(*endedAt, -1);
    clock().setTimeScale(1);
    stepSeconds(0.2);
    EXPECT_GE(*endedAt, 0.1 - 1e-9);
}

} // namespace
} // namespace wm::test
