// Throwing a soft body the way any one-finger swipe went.

#include "core/input/swipe_script.h"
#include "physics/physics_scene.h"
#include "platform/softbody/jelly_sprite.h"

namespace wm::test {
namespace {

class Throwing : public PhysicsFixture {
protected:
    // Loads a new ball for each throw, so it starts at rest and no speed is left from the throw
    // before. Both ends are in screen pixels. The two frames after the lift last 1/30 second,
    // longer than one physics step of 0.02, so the force has acted when the speed is read.
    Vec2 throwWith(Vec2 from, Vec2 to, int frames) {
        loadScene(sceneWith({R"({"name": "Ball", "components": [
            {"type": "JellySprite", "gravityScale": 0, "drag": 0}, {"type": "SwipeScript"}]})"}));
        step();
        input().touchDown(0, from);
        step();
        for (int i = 1; i <= frames; ++i) {
            input().touchMove(0, Vec2::lerp(from, to, float(i) / float(frames)));
            step();
        }
        input().touchUp(0, to);
        step(2);
        return get<JellySprite>("Ball")->centralBody()->velocity();
    }
};

TEST_F(Throwing, ASwipeAnywhereThrowsTheBodyItsWayAndFasterSwipesHarder) {
    // Both swipes cover 300 pixels. The time runs from the touch frame to the lift frame, so 20
    // moves take 21 frames and 5 moves take 6. That makes the fast throw about 3.5 times as
    // strong, and the factor of 2.5 below leaves room for damping.
    Vec2 slow = throwWith({100, 100}, {400, 100}, 20);
    Vec2 fast = throwWith({100, 100}, {400, 100}, 5);
    Vec2 up = throwWith({600, 100}, {600, 300}, 10);
    EXPECT_GT(slow.x, 0.1f);
    EXPECT_NEAR(slow.y, 0, 0.05f);
    EXPECT_GT(fast.x, slow.x * 2.5f);
    EXPECT_GT(up.y, 0.1f);
    EXPECT_NEAR(up.x, 0, 0.05f);
}

TEST_F(Throwing, TheThrowIsTheSwipeSpeedTimesTheThrowForce) {
    loadScene(sceneWith({R"({"name": "Ball", "components": [
        {"type": "JellySprite", "gravityScale": 0, "drag": 0, "mass": 2}, {"type": "SwipeScript", "throwForce": 0.5}]})"}));
    step();
    input().touchDown(0, {100, 100});
    step(); // began at frame time t0
    input().touchMove(0, {160, 100});
    step();
    input().touchUp(0, {160, 100}); // ended two frames later: 60 px in 1/30 s
    step();
    auto* script = get<SwipeScript>("Ball");
    EXPECT_NEAR(script->timeInterval, 2.0 / 60, 1e-4);
    // The stored direction is start minus end, 100 - 160 = -60, which is opposite to the way the
    // body flies.
    EXPECT_EQ(script->direction, Vec2(-60, 0));
    step(2);
    // force 1800 * 0.5 = 900 N for one step on each 2 kg point
    EXPECT_NEAR(get<JellySprite>("Ball")->centralBody()->velocity().x, 900 * 0.02f / 2, 0.5f);
}

} // namespace
} // namespace wm::test
