// FiberManager: once it has started, an unobserved task error is a warning plus the line "aaa".

#include "core/helpers/fiber_manager.h"
#include "harness/scene_fixture.h"
#include "platform/tasks/scheduler.h"

#include <stdexcept>

namespace wm::test {
namespace {

// Waits a frame before it throws, so the error arises after the caller has let go of the task with
// Forget.
Task<> failLater() {
    co_await Scheduler::current().nextFrame();
    throw std::runtime_error("dropped carrot");
}

using FiberManagerTest = SceneFixture;

TEST_F(FiberManagerTest, MakesAnUnobservedErrorAWarningAndTheLineAaa) {
    loadScene(
        R"({"objects": [{"name": "GameManager", "components": [{"type": "FiberManager"}]}]})");
    step(); // Start
    // Drops what loading and starting logged, so the counts below cover only the failed task.
    log.clear();
    failLater().Forget();
    step(2);
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_EQ(log.countContaining("dropped carrot"), 1u);
    // An ASSERT, because the search below is dereferenced without checking that it found a line.
    ASSERT_EQ(log.count(LogLevel::Info), 1u);
    auto info = std::find_if(log.lines().begin(), log.lines().end(),
                             [](auto& l) { return l.level == LogLevel::Info; });
    EXPECT_EQ(info->message, "aaa");
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

// The counterpart without the component: the warning comes from the task system itself, and
// FiberManager adds only the extra line.
TEST_F(FiberManagerTest, WithoutItAnUnobservedErrorIsOnlyTheWarning) {
    failLater().Forget();
    step(2);
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_EQ(log.countContaining("aaa"), 0u);
}

} // namespace
} // namespace wm::test
