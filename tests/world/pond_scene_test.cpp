// The pond as the game ships it: the selector's third tile opens it, its characters stand where
// every screen reaches them, a finger on the water brings things up at once (never more than
// the dispatcher keeps), and whatever falls into the pond meets the "Water" on its own layer
// and sinks through it to the pond's floor.

#include "characters/character_fixture.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_settings.h"
#include "platform/scene/component_registry.h"
#include "platform/storage/preferences.h"
#include "world/dispatchers/water_objects_dispatcher.h"
#include "world/pond/frog_controller.h"
#include "world/pond/stork_controller.h"

#include <filesystem>
#include <unistd.h>

namespace wm::test {
namespace {

struct PondWaterProbe : Component {
    std::vector<std::string> entered;
    void OnTriggerEnter2D(Collider2D& o) override { entered.push_back(o.gameObject().name()); }
};

WM_REGISTER_COMPONENT_NO_FIELDS(PondWaterProbe)

class PondScene : public CharacterFixture {
protected:
    void SetUp() override {
        prefs_ = std::filesystem::temp_directory_path() / fmt::format("wm_pond_{}", ::getpid());
        std::filesystem::create_directories(prefs_);
        Preferences::setFolder(prefs_);
        auto text = Resources::readText(std::filesystem::path(MEADOW_SOURCE_SCENES) /
                                        "GameScene3Pond.json");
        ASSERT_TRUE(text.has_value());
        loadScene(*text, "GameScene3Pond");
        stepSeconds(2);
    }
    void TearDown() override { std::filesystem::remove_all(prefs_); }
    WaterObjectsDispatcher& water() {
        return *object("Pond/Water")->getComponent<WaterObjectsDispatcher>();
    }
    std::filesystem::path prefs_;
};

TEST_F(PondScene, TheFrogSitsOnItsPadAndTheStorkOnTheBankWithoutAWarning) {
    auto* frog = object("Characters/Frog");
    auto* stork = object("Characters/Stork");
    ASSERT_TRUE(frog && frog->getComponent<FrogController>());
    ASSERT_TRUE(stork && stork->getComponent<StorkController>());
    EXPECT_TRUE(object("Pond/FrogCollider")) << "held until its first jump";
    EXPECT_NEAR(frog->transform().position().y, -2.45f, 0.3f) << "on its pad, not in the water";
    for (auto& line : log.lines())
        EXPECT_EQ(line.level, LogLevel::Info) << line.message;
}

TEST_F(PondScene, ATouchDownOnTheWaterBringsSomethingUpAtOnceAndNeverTooMany) {
    Vec2 px = pixelOf(Vec2{-1.5f, -4.0f});
    input().touchDown(0, px);
    step();
    EXPECT_EQ(water().liveCount(), 1) << "before the finger is lifted";
    input().touchUp(0, px);
    step();
    for (int i = 0; i < 12; ++i) {
        tapAt(pixelOf(Vec2{-4.0f + float(i) * 0.6f, -4.1f}));
        EXPECT_LE(water().liveCount(), water().MaxObjectsCount);
    }
    EXPECT_EQ(water().liveCount(), water().MaxObjectsCount);
}

TEST_F(PondScene, WhatFallsIntoThePondMeetsTheWaterAndSinksToItsFloor) {
    auto& waterObject = *object("Pond/Water");
    EXPECT_EQ(waterObject.layer(), PhysicsSettings::instance().nameToLayer("Water"));
    // The pond itself, again, with a pebble dropped over it.
    auto text =
        Resources::readText(std::filesystem::path(MEADOW_SOURCE_SCENES) / "GameScene3Pond.json");
    std::string scene = *text;
    scene.insert(scene.find("[") + 1, R"({"name": "Pebble", "position": [3.0, 1.0], "components": [
        {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.15},
        {"type": "PondWaterProbe"}]},)");
    loadScene(scene, "GameScene3Pond");
    stepSeconds(3);
    auto* pebble = object("Pebble");
    ASSERT_NE(pebble, nullptr);
    auto& entered = pebble->getComponent<PondWaterProbe>()->entered;
    EXPECT_NE(std::find(entered.begin(), entered.end(), "Water"), entered.end());
    EXPECT_LT(pebble->transform().position().y, -4.0f) << "the water holds nothing up";
}

} // namespace
} // namespace wm::test
