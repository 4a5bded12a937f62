// Lifetime and motion helpers of spawned objects: a life that touches renew, wandering, hanging
// and falling, the stage's edge, and visibility.

#include "core/helpers/bound_destroyer.h"
#include "core/helpers/destroyable.h"
#include "core/helpers/falling_down_phisics.h"
#include "core/helpers/nimbus_helper.h"
#include "core/helpers/random_movement.h"
#include "physics/physics_scene.h"
#include "platform/core/random.h"
#include "platform/physics/rigidbody2d.h"

#include <cmath>

namespace wm::test {
namespace {

// Scene entry for the object whose component turns raw input into touches. Among the tests here
// just the Destroyable one taps, so just that one loads it.
const std::string kInspector =
    R"({"name": "TouchInspector", "components": [{"type": "TouchInspector"}]})";

class Helpers : public PhysicsFixture {};

TEST_F(Helpers, ADestroyableLivesItsTimeAndATouchGivesItAFullLifeAgain) {
    loadScene(sceneWith({kInspector, R"({"name": "Flower", "components": [{"type": "BoxCollider2D"},
        {"type": "Destroyable", "TimeToDestroyInSec": 5}]})"}));
    // Four of the five seconds are used up, which leaves the flower alive with about one second to
    // go. A touch that did not restart the count would then show up as a life of about one second
    // in the check below.
    stepSeconds(4);
    ASSERT_NE(object("Flower"), nullptr);
    // The flower has no position of its own, so it sits at the world origin and its box lies under
    // this tap.
    tap(toScreen({0, 0}));
    double touched = now();
    // The ten-second cap ends the loop even when the flower never goes, so a life that the touch
    // switched off fails the check below instead of hanging the run.
    while (object("Flower") && now() < touched + 10)
        step();
    EXPECT_NEAR(now() - touched, 5, 0.1) << "five seconds from the touch, not from the start";
}

TEST_F(Helpers, ADestroyableWithNoLifeNeverGoesAndDestroyRemovesItAtOnce) {
    loadScene(sceneWith({R"({"name": "Rock", "components": [{"type": "Destroyable"}]})"}));
    stepSeconds(3);
    auto* d = get<Destroyable>("Rock");
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->DestroyInProgress());
    // The returned task is complete at once, but the object is looked up only after a further
    // step, so the removal itself may wait for the frame to be processed.
    auto done = d->Destroy();
    EXPECT_TRUE(done.isCompleted());
    step();
    EXPECT_EQ(object("Rock"), nullptr);
}

class Wandering : public Helpers {
protected:
    // Both speed ranges are pinned to exactly 1, which leaves direction and the speed-up as the
    // only things a test can see change. The extra fields are pasted straight behind the last
    // number, so they must be empty or begin with a comma. Doubled braces are how fmt writes a
    // literal brace. The step lets the component start before it is returned.
    RandomMovement* wanderer(Vec2 at, const std::string& fields) {
        loadScene(sceneWith({fmt::format(R"({{"name": "Bee", "position": [{}, {}], "components": [
            {{"type": "RandomMovement", "VelocityXMin": 1, "VelocityXMax": 1, "VelocityYMin": 1, "VelocityYMax": 1{}}}]}})",
                                         at.x, at.y, fields)}));
        step();
        return get<RandomMovement>("Bee");
    }
};

TEST_F(Wandering, PastTheRightEdgeItTurnsLeftAtTheNextSpeedPick) {
    // The view is about 8.9 units wide on each side of the centre, so a bee at 9.5 starts outside
    // it while still heading right. The 0.6 seconds that follow are long enough to contain a speed
    // pick.
    auto* bee =
        wanderer({9.5f, 0}, R"(, "DirectionHorizontal": "Right", "DirectionVertical": "Up")");
    stepSeconds(0.6);
    EXPECT_EQ(bee->DirectionHorizontal, DirectionEnum::Left);
    EXPECT_LT(bee->movement().x, 0);
}

TEST_F(Wandering, AboveMaxYItHeadsDownEvenInsideTheView) {
    // The view reaches up to y = 5, so at y = 2 the bee is well inside it and only the MaxY of 1
    // can turn it round.
    auto* bee = wanderer(
        {0, 2}, R"(, "DirectionHorizontal": "Left", "DirectionVertical": "Up", "MaxY": 1)");
    stepSeconds(0.6);
    EXPECT_EQ(bee->DirectionVertical, DirectionEnum::Down);
    EXPECT_LT(bee->movement().y, 0);
}

TEST_F(Wandering, MoveFasterTriplesExactlyOneSpeedPick) {
    auto* bee = wanderer(
        {0, 0},
        R"(, "DirectionHorizontal": "Right", "DirectionVertical": "Up", "RotateDuringMove": false)");
    EXPECT_NEAR(bee->movement().x, 1, 1e-5f);
    bee->MoveFaster();
    // Each wait of 0.55 seconds crosses one speed pick. The first pick gives 1 * 3 = 3 and the
    // second is back at 1, so the speed-up is used up by a single pick.
    stepSeconds(0.55);
    EXPECT_NEAR(bee->movement().x, 3, 1e-5f);
    stepSeconds(0.55);
    EXPECT_NEAR(bee->movement().x, 1, 1e-5f);
}

TEST_F(Wandering, FacesItsMotionPlusTheConstantRotation) {
    auto* bee = wanderer(
        {0, 0},
        R"(, "DirectionHorizontal": "Left", "DirectionVertical": "Up", "ConstantRotation": 10)");
    // Left and up at equal speed is the direction (-1, 1), which lies at 135 degrees. The constant
    // 10 is added on top.
    EXPECT_NEAR(bee->transform().rotation(), 135 + 10, 1e-3f);
    Vec2 before = bee->transform().position().xy();
    // The constant rotation must turn the picture and not the path, so the distance covered is
    // still equal on both axes.
    step(6);
    Vec2 moved = bee->transform().position().xy() - before;
    EXPECT_NEAR(moved.x, -0.1f, 1e-3f) << "one unit a second for six frames";
    EXPECT_NEAR(moved.y, 0.1f, 1e-3f);
}

TEST_F(Wandering, MissingDirectionsAreDrawnAtStart) {
    int right = 0, down = 0;
    // A fixed seed makes the sixty draws the same on every run, so the bounds below cannot fail by
    // chance from one run to the next.
    Random::seed(7);
    for (int i = 0; i < 60; ++i) {
        auto* bee = wanderer({0, 0}, "");
        // Both directions are optional values that are dereferenced just below, so an undrawn one
        // has to stop the test here.
        ASSERT_TRUE(bee->DirectionHorizontal && bee->DirectionVertical);
        right += *bee->DirectionHorizontal == DirectionEnum::Right;
        down += *bee->DirectionVertical == DirectionEnum::Down;
    }
    // An even split of 60 draws would give 30 to the right, and one third would give 20 down. The
    // bounds sit widely around those two figures because only the rough share matters.
    EXPECT_GT(right, 15);
    EXPECT_LT(right, 45);
    EXPECT_GT(down, 8) << "about a third head down";
    EXPECT_LT(down, 32);
}

class Falling : public Helpers {
protected:
    // The apple hangs as a child of the branch on its own joint. Five physics steps let the joint
    // take the load first, and the pointer is kept because the path Branch/Apple stops being true
    // once the apple falls and becomes a root object.
    void SetUp() override {
        loadScene(sceneWith({R"({"name": "Branch", "position": [0, 3], "children": [
            {"name": "Apple", "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.3},
                {"type": "FixedJoint2D", "breakForce": 500}, {"type": "FallingDownPhisics"}]}]})"}));
        physicsSteps(5);
        apple = get<FallingDownPhisics>("Branch/Apple");
    }
    FallingDownPhisics* apple = nullptr;
};

TEST_F(Falling, HangsUntilItFallsDownAndThenGravityTakesIt) {
    ASSERT_NE(apple, nullptr);
    EXPECT_NEAR(apple->transform().position().y, 3, 0.01f);
    apple->FallDown();
    EXPECT_TRUE(apple->Fallen());
    EXPECT_EQ(apple->gameObject().parent(), nullptr) << "a root object now";
    // Thirty physics steps of 0.02 seconds make 0.6 seconds, in which a free body drops roughly
    // 1.8 units, from 3 to about 1.2.
    physicsSteps(30);
    EXPECT_LT(apple->transform().position().y, 1.5f);
    EXPECT_EQ(apple->gameObject().getComponent<FixedJoint2D>(), nullptr) << "the joint broke";
}

TEST_F(Falling, StopFallingPutsItBackUnderItsParentOnANewJointOfTheOldStrength) {
    apple->FallDown();
    // The short fall moves the apple away from its starting height, so being held at the caught
    // height differs from being put back at the branch.
    physicsSteps(10);
    float caughtAt = apple->transform().position().y;
    apple->StopFalling();
    EXPECT_FALSE(apple->Fallen());
    ASSERT_NE(apple->gameObject().parent(), nullptr);
    EXPECT_EQ(apple->gameObject().parent()->name(), "Branch");
    auto* joint = apple->gameObject().getComponent<FixedJoint2D>();
    ASSERT_NE(joint, nullptr);
    // The joint from the scene is broken by the fall, so its strength of 500 has to be remembered
    // and given to the new one.
    EXPECT_EQ(joint->breakForce(), 500);
    physicsSteps(30);
    EXPECT_NEAR(apple->transform().position().y, caughtAt, 0.05f) << "held where it was caught";
}

TEST_F(Helpers, TheBoundDestroysTaggedObjectsThatEnterAndLetsOthersPass) {
    // The bound is a trigger 20 wide and 1 high, covering y from -3.5 to -2.5. Fruit and ball fall
    // side by side, two units apart, and differ only in name, place and the destroyOnBound tag.
    loadScene(
        sceneWith({R"({"name": "Bound", "position": [0, -3], "components": [
            {"type": "BoxCollider2D", "size": [20, 1], "isTrigger": true}, {"type": "BoundDestroyer"},
            {"type": "ColliderController"}]})",
                   R"({"name": "Fruit", "position": [-1, 0], "components": [{"type": "Rigidbody2D"},
            {"type": "CircleCollider2D", "radius": 0.2}, {"type": "Taggable", "Tags": ["destroyOnBound"]}]})",
                   R"({"name": "Ball", "position": [1, 0], "components": [{"type": "Rigidbody2D"},
            {"type": "CircleCollider2D", "radius": 0.2}]})"}));
    stepSeconds(1.5);
    EXPECT_EQ(object("Fruit"), nullptr);
    ASSERT_NE(object("Ball"), nullptr);
    EXPECT_LT(object("Ball")->transform().position().y, -3.5f) << "fell on through";
    // Both bodies are reported with an x: line on entering, once each, and the two spaces in that
    // text are part of the match.
    EXPECT_EQ(log.countContaining("Destroy Fruit"), 1u);
    EXPECT_EQ(log.countContaining("x:  Fruit"), 1u);
    EXPECT_EQ(log.countContaining("x:  Ball"), 1u);
}

TEST_F(Helpers, AnObjectIsVisibleWhileItsColliderOverlapsTheView) {
    // The view spans about 8.9 units to each side and 5 up and down, and the box is 1 by 1. At x =
    // 9.3 its left edge is at 8.8, just inside; at 10 it is at 9.5, outside. At y = -5.6 the top
    // edge is at -5.1, just below the view.
    struct Case {
        Vec2 at;
        bool visible;
    } cases[] = {{{0, 0}, true}, {{9.3f, 0}, true}, {{10, 0}, false}, {{0, -5.6f}, false}};
    for (auto c : cases) {
        loadScene(sceneWith({fmt::format(R"({{"name": "Cloud", "position": [{}, {}], "components": [
            {{"type": "BoxCollider2D", "size": [1, 1]}}]}})",
                                         c.at.x, c.at.y),
                             R"({"name": "Bare"})"}));
        step();
        EXPECT_EQ(NimbusHelper::IsTargetVisible(object("Cloud")), c.visible)
            << c.at.x << "," << c.at.y;
    }
    // The scene of the last case is still loaded, which is where this object comes from.
    EXPECT_FALSE(NimbusHelper::IsTargetVisible(object("Bare"))) << "no collider";
    EXPECT_FALSE(NimbusHelper::IsTargetVisible(nullptr));
}

} // namespace
} // namespace wm::test
