// Dragging a rigid object with the finger that landed on it.

#include "core/input/swipe_controller.h"
#include "core/input/touch_recorder.h"
#include "physics/physics_scene.h"
#include "platform/physics/rigidbody2d.h"

#include <cmath>

namespace wm::test {
namespace {

// The controller acts on touches raised by this inspector, so each scene here includes it.
const std::string kInspector =
    R"({"name": "TouchInspector", "components": [{"type": "TouchInspector"}]})";

class Dragging : public PhysicsFixture {
protected:
    // Gravity is off so that nothing but the drag moves the carrot. The controller fields are
    // pasted behind the component type and must begin with a comma, or be empty. The step comes
    // before the lookup so that the components have started. The two counters are not reset here
    // and run on when a test loads several scenes.
    void scene(const std::string& controllerFields = "", const std::string& camera = kCamera) {
        loadScene(R"({"objects": [)" + camera + "," + kInspector + R"(,
            {"name": "Carrot", "components": [{"type": "Rigidbody2D", "gravityScale": 0},
                {"type": "BoxCollider2D"}, {"type": "SwipeController")" +
                  controllerFields + "}]}]}");
        step();
        swipe = get<SwipeController>("Carrot");
        starts = swipe->OnStartSwipe.subscribe([this](TouchInfo&) { ++started; });
        stops = swipe->OnStopSwipe.subscribe([this](TouchInfo&) { ++stopped; });
    }
    Vec2 carrot() { return get<Rigidbody2D>("Carrot")->position(); }
    // Moves the finger to `to` (world units) in `frames` equal steps.
    void moveFinger(Vec2& at, Vec2 to, int frames, int finger = 0) {
        // The start point is copied first because the finger position is overwritten on every
        // frame. Counting from 1 makes the last frame land exactly on the target, and the caller
        // can go on from there with another call.
        Vec2 from = at;
        for (int i = 1; i <= frames; ++i) {
            at = Vec2::lerp(from, to, float(i) / float(frames));
            input().touchMove(finger, toScreen(at));
            step();
        }
    }
    SwipeController* swipe = nullptr;
    int started = 0, stopped = 0, starts = 0, stops = 0;
};

TEST_F(Dragging, TheObjectFollowsTheFingerThatLandedOnIt) {
    scene(R"(, "Offset": [0, 0.5, 0])");
    // The finger lands 0.2 to the right of the centre, yet the carrot is expected at the finger's
    // x of 4 and not at 3.8. The grip distance is not kept.
    Vec2 finger{0.2f, 0};
    input().touchDown(0, toScreen(finger));
    step();
    EXPECT_EQ(started, 1);
    moveFinger(finger, {4, 2}, 20);
    step(3); // holding still: the object keeps to the finger's point
    EXPECT_NEAR(carrot().x, 4, 0.05f);
    EXPECT_NEAR(carrot().y, 2.5f, 0.05f) << "plus the offset";
    input().touchUp(0, toScreen(finger));
    // The stop event is held back for a while after the lift, so the wait has to be longer than
    // that allowance.
    stepSeconds(0.5);
    EXPECT_EQ(stopped, 1) << "after the swipe-break allowance";
}

TEST_F(Dragging, ATouchThatBeginsBesideTheObjectNeverDragsIt) {
    scene();
    Vec2 finger{-3, 0};
    input().touchDown(0, toScreen(finger));
    step();
    moveFinger(finger, {3, 0}, 20); // straight across it
    input().touchUp(0, toScreen(finger));
    stepSeconds(0.5);
    // The finger passed right over the carrot, but what counts is where the touch began.
    EXPECT_NEAR(carrot().x, 0, 1e-4f);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(stopped, 0);
}

TEST_F(Dragging, AShortLiftContinuesTheSameDrag) {
    scene();
    Vec2 finger{0, 0};
    input().touchDown(0, toScreen(finger));
    step();
    moveFinger(finger, {2, 0}, 10);
    input().touchUp(0, toScreen(finger));
    // The lift is shorter than the allowance, so the second touch takes up the old drag. That is
    // why there is one start and still no stop after it.
    stepSeconds(0.1);
    input().touchDown(0, toScreen(finger));
    step();
    moveFinger(finger, {4, 0}, 10);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(stopped, 0);
    // The tolerance is wide because no settling frames follow the last move and the object trails
    // the finger a little.
    EXPECT_NEAR(carrot().x, 4, 0.3f);
    input().touchUp(0, toScreen(finger));
    stepSeconds(0.5);
    EXPECT_EQ(stopped, 1);
}

TEST_F(Dragging, TurnsToFaceTheFingersMotionAndKeepsTheLastAngle) {
    struct Case {
        Vec2 to;
        float angle;
    } cases[] = {{{4, 0}, -90}, {{-4, 0}, 90}, {{0, 3}, 0}};
    // An unrotated object faces up and angles grow counterclockwise, so right is -90, left is 90
    // and up is 0. A fresh scene per case keeps the angle of one case from passing for the result
    // of the next.
    for (auto c : cases) {
        scene(R"(, "RotateToMovementDirection": true)");
        Vec2 finger{0, 0};
        input().touchDown(0, toScreen(finger));
        step();
        moveFinger(finger, c.to, 30);
        step(60); // the finger stops; the angle stays
        // The remainder folds the difference into the range from -180 to 180, so a rotation stored
        // as 270 counts as equal to -90.
        EXPECT_NEAR(std::remainder(object("Carrot")->transform().rotation() - c.angle, 360.0f), 0,
                    1)
            << c.to.x << "," << c.to.y;
        input().touchUp(0, toScreen(finger));
        stepSeconds(0.5);
    }
}

TEST_F(Dragging, AFarLagRaisesTheFastSwipeEvent) {
    // A wide camera: a fast finger leaves the object more than 20.2 units behind.
    scene(
        "",
        R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "orthographicSize": 60}]})");
    std::vector<float> fast;
    swipe->OnFastSwipe.subscribe([&](float v) { fast.push_back(v); });
    input().touchDown(0, {640, 360});
    step();
    // The view is 120 units high on 720 pixels, so one pixel is a sixth of a unit. This move is 30
    // pixels, or 5 units.
    input().touchMove(0, {670, 360});
    step();
    input().touchMove(0, {700, 360}); // a swipe now, 10 units ahead of the object
    step();
    input().touchMove(0, {900, 360}); // 260 px from the object: 43 units
    step();
    // The earlier lag of about 10 units stays below the limit of 20.2 and must raise nothing, so
    // the last move alone accounts for the single event.
    ASSERT_EQ(fast.size(), 1u);
    EXPECT_GT(fast[0], 20.2f);
    EXPECT_FLOAT_EQ(fast[0], swipe->Velocity);
}

} // namespace
} // namespace wm::test
