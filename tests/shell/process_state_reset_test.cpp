/*
 * Each case makes a Runtime, confirms a start value, changes one piece of process-wide state and
 * destroys that Runtime, and then expects a second Runtime to find the start value again. A case
 * consists of a name, a change and a check, and a single parameterized test runs them all. The
 * order matters: the check has to hold before the change and fail after it, or the final check
 * would prove nothing.
 */
#include "core/input/tag_system.h"
#include "core/settings/deployment_config.h"
#include "core/settings/global_settings.h"
#include "core/settings/panel_visibility.h"
#include "core/settings/wall_clock.h"
#include "platform/runtime/runtime.h"
#include "shell/navigation/game_manager.h"
#include "shell/parental_gate/calculator_manager.h"

#include <functional>
#include <gtest/gtest.h>

namespace wm::test {
namespace {

// The game's process-wide state: what one run leaves behind, the next runtime puts back.
struct GameStateCase {
    const char* name;
    std::function<void()> change;
    std::function<bool()> isAtStart;
};

class GameStateIsReset : public ::testing::TestWithParam<GameStateCase> {};

TEST_P(GameStateIsReset, WhenTheNextRuntimeIsMade) {
    {
        // The inner scope ends this Runtime before the next one is made, so the two never exist
        // together.
        Runtime runtime;
        ASSERT_TRUE(GetParam().isAtStart()) << "the start value";
        GetParam().change();
        // This guards against a change that has no effect, which would let the final check pass
        // without any reset.
        ASSERT_FALSE(GetParam().isAtStart()) << "the change took";
    }
    Runtime next;
    EXPECT_TRUE(GetParam().isAtStart());
}

// The stored action sets this flag when it runs. It is a global because the case's lambdas capture
// nothing.
bool calculatorCalled = false;

// The tag case changes the registry just by indexing it, since operator[] inserts an empty entry
// for a key that is not there.
INSTANTIATE_TEST_SUITE_P(
    ProcessState, GameStateIsReset,
    ::testing::Values(
        GameStateCase{"the_settings_record",
                      [] {
                          GlobalSettings::SoundOn = true;
                          GlobalSettings::IsLockActive = true;
                      },
                      [] { return !GlobalSettings::SoundOn && !GlobalSettings::IsLockActive; }},
        GameStateCase{"the_chosen_language",
                      [] { GlobalSettings::CurrentLanguage = LanguageEnum::Dutch; },
                      [] { return !GlobalSettings::CurrentLanguage.has_value(); }},
        GameStateCase{"the_open_panels", [] { PanelVisibility::IsQuitScreenVisible = true; },
                      [] { return !GameManager::IsQuitScreenVisible(); }},
        GameStateCase{"the_tag_registry", [] { TagSystem::AllTaggedGameObjects["canDance"]; },
                      [] { return TagSystem::AllTaggedGameObjects.empty(); }},
        GameStateCase{"the_parental_gate_action",
                      [] { CalculatorManager::OnSucces = [] { calculatorCalled = true; }; },
                      [] {
                          // The only way to tell which action is stored is to run it, so the flag
                          // is cleared first. An empty std::function would throw here, which means
                          // that a reset has to leave something callable behind.
                          calculatorCalled = false;
                          CalculatorManager::OnSucces();
                          return !calculatorCalled;
                      }},
        GameStateCase{"the_deployment_configuration",
                      [] {
                          DeploymentConfig config;
                          config.NimbusGameId = "left-by-a-test";
                          DeploymentConfig::SetCurrent(config);
                      },
                      [] { return DeploymentConfig::Current().NimbusGameId != "left-by-a-test"; }},
        GameStateCase{"a_pinned_date", [] { WallClock::SetNowForTesting(WallClock::TimePoint{}); },
                      [] { return WallClock::Now() != WallClock::TimePoint{}; }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wm::test
