/*
 * Checks that making a Runtime puts process-wide platform state back to its start values, so that
 * one run cannot leak into the next. A counter hooked into the reset mechanism shows that resets
 * run once for each new Runtime. Seeded draws show that the random sequence starts afresh, and a
 * table of cases changes one piece of state under one Runtime and looks at it again under the
 * next.
 */
#include "platform/core/application.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/localization/system_locales.h"
#include "platform/physics/physics_settings.h"
#include "platform/runtime/runtime.h"
#include "platform/tasks/task_errors.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace wm::test {
namespace {

// Raised by the reset registered at the end of the file. Other tests in the same process make
// runtimes too, so only differences from an earlier reading mean anything.
int g_resets = 0;

std::vector<int> draws(int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(Random::range(0, 1000000));
    return out;
}

TEST(ProcessState, EveryNewRuntimeRunsEachRegisteredResetOnce) {
    int before = g_resets;
    { Runtime first; }
    EXPECT_EQ(g_resets, before + 1);
    { Runtime second; }
    EXPECT_EQ(g_resets, before + 2);
}

TEST(ProcessState, ARuntimeMadeWithASeedDrawsTheSameNumbersWhateverCameBefore) {
    std::vector<int> first, again, other;
    {
        Runtime runtime(42);
        first = draws(8);
    }
    // Moves the generator on, so the second run can match the first only if the constructor really
    // applies the seed.
    Random::range(0, 10); // a stray draw between runs
    {
        Runtime runtime(42);
        again = draws(8);
    }
    {
        Runtime runtime(43);
        other = draws(8);
    }
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

// One row of the table. The name becomes part of the test's name, so it keeps to letters, digits
// and underscores, and change must leave isAtStart false.
struct PlatformStateCase {
    const char* name;
    std::function<void()> change;
    std::function<bool()> isAtStart;
};

class PlatformStateIsReset : public ::testing::TestWithParam<PlatformStateCase> {};

TEST_P(PlatformStateIsReset, WhenTheNextRuntimeIsMade) {
    { Runtime runtime; }
    // An earlier test may have left this state changed, so a throwaway Runtime comes first.
    ASSERT_TRUE(GetParam().isAtStart()) << "the start value";
    {
        Runtime runtime;
        GetParam().change();
        // Without this check, a change that did nothing would let the last expectation pass for no
        // reason.
        ASSERT_FALSE(GetParam().isAtStart()) << "the change took";
    }
    Runtime next;
    EXPECT_TRUE(GetParam().isAtStart());
}

INSTANTIATE_TEST_SUITE_P(
    ProcessState, PlatformStateIsReset,
    ::testing::Values(
        PlatformStateCase{"a_requested_quit", [] { Application::quit(); },
                          [] { return !Application::quitRequested(); }},
        PlatformStateCase{"the_task_error_log_level",
                          [] { TaskErrors::setLogLevel(LogLevel::Error); },
                          [] { return TaskErrors::logLevel() == LogLevel::Warning; }},
        PlatformStateCase{
            "an_engine_tag_defined_at_run_time",
            [] { PhysicsSettings::instance().defineTag("madeUpForThisRun"); },
            [] { return !PhysicsSettings::instance().isTagDefined("madeUpForThisRun"); }},
        PlatformStateCase{"the_collision_matrix",
                          [] { PhysicsSettings::instance().setLayersCollide(0, 0, false); },
                          [] { return PhysicsSettings::instance().layersCollide(0, 0); }},
        PlatformStateCase{
            "pinned_system_locales",
            [] { SystemLocales::setForTesting(std::vector<std::string>{"xx_XX"}); },
            [] { return SystemLocales::preferred() != std::vector<std::string>{"xx_XX"}; }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// The lambda needs no capture because g_resets is a global, visible here although it sits in the
// unnamed namespace of the same file.
WM_PROCESS_STATE_RESET(ProcessStateTestCounter, [] { ++g_resets; })

} // namespace wm::test
