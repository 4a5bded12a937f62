// Messages compute whether a scene is a game scene from its name, case and all.

#include "core/events/messages.h"

#include <gtest/gtest.h>

namespace wm::test {
namespace {

using namespace wm::Events;

struct SceneName {
    const char* name;
    bool isGameScene;
};

class GameSceneNames : public ::testing::TestWithParam<SceneName> {};

// Each message works out the flag in its own constructor, so both are built from the same name and
// checked separately.
TEST_P(GameSceneNames, AreThoseBeginningWithGame) {
    GameSceneBeingChanged changed(GetParam().name, "SceneSelector");
    GameStarted started(GetParam().name);
    EXPECT_EQ(changed.IsGameScene, GetParam().isGameScene);
    EXPECT_EQ(started.IsGameScene, GetParam().isGameScene);
    EXPECT_EQ(changed.NewSceneName, GetParam().name);
    EXPECT_EQ(changed.PrevSceneName, "SceneSelector");
}

// "Game" alone is enough, so the rule is those four letters and not "GameScene". "gameScene" fails
// on case, and "TheGameScene" because the word is not at the start. The empty name is shorter than
// the prefix and must simply give false.
INSTANTIATE_TEST_SUITE_P(Names, GameSceneNames,
                         ::testing::Values(SceneName{"GameScene", true},
                                           SceneName{"GameSceneFarm", true},
                                           SceneName{"GameScene2", true}, SceneName{"Game", true},
                                           SceneName{"SceneSelector", false},
                                           SceneName{"Menu", false}, SceneName{"gameScene", false},
                                           SceneName{"TheGameScene", false}, SceneName{"", false}));

} // namespace
} // namespace wm::test
