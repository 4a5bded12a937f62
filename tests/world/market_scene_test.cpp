// The market as the game ships it, loaded once: it runs without a warning, the stall shows a
// fruit in its window, and the tree's fruit falls on the market's own floor and bounces there.

#include "characters/stall/stall_fruits_resolver.h"
#include "core/helpers/nimbus_helper.h"
#include "core/settings/user_preferences.h"
#include "platform/core/random.h"
#include "platform/storage/preferences.h"
#include "world/trees/falling_fruit_controller.h"
#include "world/world_fixture.h"

#include <filesystem>

namespace wm::test {
namespace {

// Runs the market scene once, with preferences kept in a temporary folder, and checks it in one
// pass whose order matters. The log is read first, so it covers loading and the first second; the
// stall is read next; the apple is then tapped, left to fall and put back.
class MarketScene : public WorldFixture {
protected:
    void SetUp() override {
        prefsDir_ =
            std::filesystem::temp_directory_path() /
            fmt::format("wm_market_prefs_{}", ::testing::UnitTest::GetInstance()->random_seed());
        std::filesystem::create_directories(prefsDir_);
        Preferences::setFolder(prefsDir_);
        UserPreferences::ResetInitialized();
        // Seeded before the scene loads, so whatever draws from Random during loading draws the
        // same from run to run.
        Random::seed(3);
        auto text = Resources::readText(std::filesystem::path(MEADOW_SOURCE_SCENES) /
                                        "GameScene4Market.json");
        ASSERT_TRUE(text.has_value());
        loadScene(*text, "GameScene4Market");
        stepSeconds(1);
    }
    void TearDown() override {
        Preferences::setFolder(std::nullopt);
        UserPreferences::ResetInitialized();
        std::filesystem::remove_all(prefsDir_);
    }

    std::filesystem::path prefsDir_;
};

TEST_F(MarketScene, RunsCleanlyWithAWindowFruitAndFruitThatFallsOnItsFloor) {
    for (auto& line : log.lines())
        EXPECT_EQ(line.level, LogLevel::Info) << line.message;

    auto* resolver = get<StallFruitsResolver>("Stall/Fruits");
    ASSERT_NE(resolver, nullptr);
    int shown = 0;
    // All the fruits exist at once and just the shown one is active, so the test wants one active
    // object out of as many as FruitsToInstantiate lists.
    for (auto& f : resolver->fruits())
        shown += f->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(resolver->fruits().size(), resolver->FruitsToInstantiate.size());

    auto* fruit = get<FallingFruitController>("FruitTree/Fruit Apple");
    ASSERT_NE(fruit, nullptr);
    EXPECT_NE(NimbusHelper::FindInActiveObjectByName(fruit->GroundObjectName), nullptr)
        << "no '" << fruit->GroundObjectName << "' to bounce on";
    // Cleared here so that the counts below start at the tap, not at the scene's load.
    recorder().clearPlays();
    tapWorld(fruit->transform().position().xy());
    EXPECT_TRUE(fruit->Fallen());
    EXPECT_EQ(playsOf("Sounds/fruit_fall"), 1);
    stepSeconds(2.5);
    EXPECT_GE(playsOf("Sounds/fruit_bounce"), 1) << "it lands on the floor";
    fruit->ChangeSpriteToNext();
    EXPECT_FALSE(fruit->Fallen()) << "back on its branch";
}

} // namespace
} // namespace wm::test
