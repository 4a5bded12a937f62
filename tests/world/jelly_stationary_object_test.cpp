// The rooted jelly flower through real touches: a drag bends it towards the finger within
// MaxDistance pixels of where the touch began, letting go plays its sound once at a time and the
// spring sways it home, a tap pushes it, and one without its target warns and stays inert.

#include "platform/physics/rigidbody2d.h"
#include "platform/softbody/rooted_jelly.h"
#include "world/sky/jelly_stationary_object_controller.h"
#include "world/sky_fixture.h"

namespace wm::test {
namespace {

// The finger acts on the solver target, a rigid body, and the jelly bends after it, so the tests
// read the target for the touch and the jelly for the shape.
class RootedFlower : public SkyFixture {
protected:
    void load() {
        loadCharacters({R"({"name": "Sprout", "template": "JellySprout", "position": [0, -3]})"});
        settle();
        recorder().clearPlays();
    }
    Rigidbody2D& target() {
        return *object("Sprout/Solver/SolverTarget")->getComponent<Rigidbody2D>();
    }
    RootedJelly& rooted() { return *object("Sprout")->getComponent<RootedJelly>(); }
    // The foot stands at y -3, so this is a point 1.2 units up the middle of the resting flower.
    Vec2 stem() { return pixelOf(Vec2{0, -1.8f}); }
};

TEST_F(RootedFlower, ADragBendsItTowardsTheFingerWithItsFootPinned) {
    load();
    Vec2 from = stem();
    input().touchDown(0, from);
    step();
    // Six moves of 12 pixels, one a frame, end 72 pixels from the start, inside the allowed
    // distance.
    for (int i = 1; i <= 6; ++i) {
        input().touchMove(0, from + Vec2{12.0f * i, 0});
        step();
    }
    // Gives the target one more frame to arrive at the finger's last position.
    step();
    Vec2 finger = camera().screenToWorldPoint(from + Vec2{72, 0});
    EXPECT_NEAR(target().position().x, finger.x, 0.1f);
    EXPECT_GT(rooted().tipWorld().x, 0.5f) << "bent right";
    EXPECT_NEAR(rooted().pointWorld({0.5f, 0}).x, 0, 1e-4f) << "the foot stays";
    input().touchUp(0, from + Vec2{72, 0});
    step();
    EXPECT_EQ(playsOf("Sounds/sprout_wobble"), 1);
    stepSeconds(4);
    EXPECT_NEAR(rooted().tipWorld().x, 0, 0.1f) << "swayed home";
}

TEST_F(RootedFlower, BeyondMaxDistanceTheTargetStaysAtTheLastPlaceAccepted) {
    load();
    Vec2 from = stem();
    input().touchDown(0, from);
    step();
    // The move to 90 is accepted and the one to 130 is not. The target therefore stays at 90 and
    // is not pulled to the edge of the allowed range.
    std::vector<float> xs{30, 60, 90, 130, 170, 220};
    for (float dx : xs) {
        input().touchMove(0, from + Vec2{dx, 0});
        step(2);
    }
    float accepted = camera().screenToWorldPoint(from + Vec2{90, 0}).x;
    EXPECT_NEAR(target().position().x, accepted, 0.05f);
    input().touchUp(0, from + Vec2{220, 0});
    step();
}

TEST_F(RootedFlower, ItsSoundIsNeverDoubledWhileItPlays) {
    load();
    // The three drags follow within a few frames, so the later releases come while the first sound
    // still plays.
    for (int i = 0; i < 3; ++i) {
        drag(stem(), {stem() + Vec2{20, 0}, stem() + Vec2{40, 0}});
        step(3);
    }
    EXPECT_EQ(playsOf("Sounds/sprout_wobble"), 1);
    stepSeconds(1);
    drag(stem(), {stem() + Vec2{20, 0}, stem() + Vec2{40, 0}});
    EXPECT_EQ(playsOf("Sounds/sprout_wobble"), 2) << "once it has finished";
}

TEST_F(RootedFlower, ATapPushesItSideways) {
    load();
    tapAt(stem());
    step(3);
    // The push goes to the right, hence a positive speed with no drag involved.
    EXPECT_GT(target().velocity().x, 0.5f);
    EXPECT_EQ(playsOf("Sounds/sprout_wobble"), 1);
}

TEST_F(RootedFlower, WithoutItsTargetItWarnsOnceAndIgnoresTouches) {
    // The collider spans y -3 to 0 and so covers the stem: the touches do reach the controller,
    // which ignores them. The second count shows that they do not repeat the warning.
    loadCharacters({R"({"name": "Bare", "position": [0, -3], "components": [
        {"type": "BoxCollider2D", "isTrigger": true, "size": [1.4, 3], "offset": [0, 1.5]},
        {"type": "JellyStationaryObjectController", "SoundOnSwipe": "Sounds/sprout_wobble"}]})"});
    step(2);
    EXPECT_EQ(log.countContaining("Missing solver target"), 1u);
    drag(stem(), {stem() + Vec2{30, 0}});
    tapAt(stem());
    EXPECT_EQ(playsOf("Sounds/sprout_wobble"), 0);
    EXPECT_EQ(log.countContaining("Missing solver target"), 1u);
}

} // namespace
} // namespace wm::test
