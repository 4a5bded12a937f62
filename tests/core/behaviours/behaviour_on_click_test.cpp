// A tap runs every behaviour of the object at once; ActivateRandomChild shows one variant.

#include "core/behaviours/activate_random_child.h"
#include "core/behaviours/behaviour_anim_and_sound.h"
#include "core/behaviours/behaviour_on_click.h"
#include "core/behaviours/behaviour_rotate.h"
#include "platform/core/random.h"
#include "touch_fixture.h"

#include <set>

namespace wm::test {
namespace {

using BehaviourOnClickTest = TouchFixture;

// Ends touches on a sheep that carries two behaviours and on a fence that carries none, and judges
// the outcome by the recorded sounds and the IsRunning flags. These tests name the touched object
// themselves through tapOn or endTouch, while the last test gives a screen position and needs a
// camera, a TouchInspector and a collider. The random child test uses no touch, only fresh scenes
// under different seeds. The sheep's two clips differ so that the order of the plays can be told.
constexpr const char* kTappable = R"({"objects": [
    {"name": "Sheep", "components": [
        {"type": "Animator", "controller": "TapStates"},
        {"type": "BehaviourOnClick"},
        {"type": "BehaviourAnimAndSound", "OnClickSound": "Sounds/beep_500ms"},
        {"type": "BehaviourRotate", "Duration": 1, "OnClickSound": "Sounds/beep_250ms"}]},
    {"name": "Fence"}]})";

TEST_F(BehaviourOnClickTest, ATapRunsEveryBehaviourOfTheObjectAtOnce) {
    loadScene(kTappable);
    step();
    auto& sheep = *object("Sheep");
    tapOn(sheep);
    // No frame is stepped after the tap, so both behaviours must have started within it.
    EXPECT_TRUE(sheep.getComponent<BehaviourAnimAndSound>()->IsRunning);
    EXPECT_TRUE(sheep.getComponent<BehaviourRotate>()->IsRunning);
    auto plays = recorder().plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "Sounds/beep_500ms") << "in the order of the components";
    EXPECT_EQ(plays[1].clip, "Sounds/beep_250ms");
    // The turn takes 1 s and the sound 0.5 s, so both are over by 1.1 s.
    stepSeconds(1.1);
    EXPECT_FALSE(sheep.getComponent<BehaviourAnimAndSound>()->IsRunning);
    EXPECT_FALSE(sheep.getComponent<BehaviourRotate>()->IsRunning);
}

TEST_F(BehaviourOnClickTest, SwipesAndTapsElsewhereRunNothing) {
    loadScene(kTappable);
    step();
    auto& sheep = *object("Sheep");
    auto& fence = *object("Fence");
    // Two touches have the sheep on one side only, and the tap after them is on the fence alone.
    endTouch({idOf(sheep)}, {idOf(fence)}, true);
    endTouch({idOf(fence)}, {idOf(sheep)}, false);
    tapOn(fence);
    EXPECT_TRUE(recorder().plays().empty());
    EXPECT_FALSE(sheep.getComponent<BehaviourRotate>()->IsRunning);
}

TEST_F(BehaviourOnClickTest, ATapDuringTheRunsIsRefusedByEachBehaviour) {
    loadScene(kTappable);
    step();
    tapOn(*object("Sheep"));
    // At 0.3 s both the 0.5 s sound and the 1 s turn are still going, so the two plays counted are
    // those of the first tap.
    stepSeconds(0.3);
    tapOn(*object("Sheep"));
    EXPECT_EQ(recorder().plays().size(), 2u);
}

TEST_F(BehaviourOnClickTest, ActivateRandomChildShowsOneVariantAndLeavesTheOthers) {
    std::set<std::string> chosen;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // Seeding comes before the load so that the choice is repeatable for each seed.
        Random::seed(seed);
        loadScene(
            R"({"objects": [{"name": "Flower", "components": [{"type": "ActivateRandomChild"}],
            "children": [{"name": "red", "active": false}, {"name": "blue", "active": false},
                         {"name": "yellow", "active": false}, {"name": "stem"}]}]})");
        step();
        int active = 0;
        for (auto* child : {"red", "blue", "yellow"}) {
            if (object(std::string("Flower/") + child)->activeSelf()) {
                ++active;
                chosen.insert(child);
            }
        }
        // A scene in which none of the three shows also passes; two or more would fail.
        EXPECT_LE(active, 1) << seed;
        EXPECT_TRUE(object("Flower/stem")->activeSelf()) << "an active child stays active";
    }
    EXPECT_EQ(chosen.size(), 3u) << "every variant comes up";
}

} // namespace
} // namespace wm::test

namespace wm::test {
namespace {

TEST_F(BehaviourOnClickTest, AFingerOnTheObjectRunsItsBehaviours) {
    loadScene(R"({"objects": [
        {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Input", "components": [{"type": "TouchInspector"}]},
        {"name": "Wheel", "components": [
            {"type": "CircleCollider2D", "radius": 1},
            {"type": "BehaviourOnClick"},
            {"type": "BehaviourRotate", "Duration": 0.5}]}]})");
    step();
    // The point has to fall inside the wheel's collider of radius 1 for the turn to start.
    tap({640, 360});
    stepSeconds(0.6);
    // Count is left out of the scene data, and the default is one clockwise turn.
    EXPECT_NEAR(object("Wheel")->transform().localRotation(), -360.0f, 0.01f);
}

} // namespace
} // namespace wm::test
