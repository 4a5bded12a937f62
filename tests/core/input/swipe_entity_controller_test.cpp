// Dragging a soft body by the reference point a finger lands on.

#include "core/input/swipe_entity_controller.h"
#include "core/input/tag_system.h"
#include "core/input/taggable.h"
#include "physics/physics_scene.h"
#include "platform/physics/physics_settings.h"
#include "platform/softbody/jelly_sprite.h"

namespace wm::test {
namespace {

// Touches reach the soft body's controller through this inspector, so it is loaded with each body
// below.
const std::string kInspector =
    R"({"name": "TouchInspector", "components": [{"type": "TouchInspector"}]})";

class SoftDrag : public PhysicsFixture {
protected:
    // Builds a pig with no gravity, so it stays at the origin until it is dragged. The first
    // argument is pasted after the name and the second after the jelly's gravity, so each must
    // begin with a comma or be empty. The step gives the body time to create its points and the
    // controller time to collect them.
    void scene(const std::string& objectExtra = "", const std::string& jellyFields = "") {
        loadScene(sceneWith({kInspector, R"({"name": "Pig")" + objectExtra + R"(, "components": [
            {"type": "JellySprite", "gravityScale": 0)" +
                                             jellyFields + R"(},
            {"type": "SwipeEntityController", "JellyPointsNumber": 16}]})"}));
        step();
        swipe = get<SwipeEntityController>("Pig");
        jelly = get<JellySprite>("Pig");
    }
    SwipeEntityController* swipe = nullptr;
    JellySprite* jelly = nullptr;
};

TEST_F(SoftDrag, CollectsTheCentralPointThenTheRingPoints) {
    scene();
    ASSERT_TRUE(swipe->IsInitialized());
    // Sixteen ring points plus the central one make 17. With the central point at index 0, the
    // index of a ring point equals the number in its name.
    ASSERT_EQ(swipe->PointsRigids.size(), 17u);
    EXPECT_EQ(swipe->PointsRigids[0]->gameObject().name(), "Pig Central Ref Point");
    EXPECT_EQ(swipe->PointsRigids[16]->gameObject().name(), "Pig Ref Point 16");
}

TEST_F(SoftDrag, ABodyWhosePointsComeLaterBecomesDraggableWhenTheyExist) {
    // A disabled jelly creates no points, so the controller finds nothing to collect at first and
    // has to keep looking on later frames.
    scene("", R"(, "enabled": false)");
    step(5);
    EXPECT_FALSE(swipe->IsInitialized());
    jelly->setEnabled(true);
    step();
    EXPECT_TRUE(swipe->IsInitialized());
    input().touchDown(0, toScreen({0.9f, 0}));
    step();
    // At 72 pixels to a unit this move of 0.6 units is about 43 pixels, enough to pass the swipe
    // threshold. The next move is there because a swipe is noticed one move after the threshold is
    // passed.
    input().touchMove(0, toScreen({1.5f, 0}));
    step();
    input().touchMove(0, toScreen({3, 0}));
    step(5);
    EXPECT_TRUE(swipe->IsSwipe);
}

TEST_F(SoftDrag, TheFingerDragsThePointItLandedOnAndTheBodyFollows) {
    scene();
    input().touchDown(0, toScreen({0.9f, 0}));
    step();
    Vec2 finger{0.9f, 0};
    // Thirty moves of (0.1, 0.05) add (3, 1.5), so the finger ends at (3.9, 1.5).
    for (int i = 0; i < 30; ++i) {
        finger += Vec2{0.1f, 0.05f};
        input().touchMove(0, toScreen(finger));
        step();
    }
    // The dragged point trails the finger, and these frames let it arrive before positions are
    // compared.
    step(20);
    auto* dragged = GameObject::find("Pig Ref Point 1")->getComponent<Rigidbody2D>();
    EXPECT_NEAR(dragged->position().x, finger.x, 0.1f) << "ring point 1 sits on the right";
    EXPECT_NEAR(dragged->position().y, finger.y, 0.1f);
    // The limit is loose because the other points are only pulled along by the soft body and end
    // up behind the dragged one.
    EXPECT_GT(jelly->centerWorld().x, 2) << "the body came along";
    input().touchUp(0, toScreen(finger));
    // One frame is enough for the drag to end here, with no allowance for a short lift.
    step();
    EXPECT_FALSE(swipe->IsSwipe);
}

TEST_F(SoftDrag, TheCentralPointWinsWhereARingPointOverlapsIt) {
    scene();
    // The core reaches out to 0.6, the ring points in to 0.6: at 0.58 both are under the finger.
    input().touchDown(0, toScreen({0.58f, 0}));
    step();
    input().touchMove(0, toScreen({0.9f, 0}));
    step();
    // The last round has i = 9, which puts the finger at x = 0.9 + 0.2 * 9 = 2.7 and y = 1. Those
    // are the values the central body must reach.
    for (int i = 0; i < 10; ++i) {
        input().touchMove(0, toScreen({0.9f + 0.2f * float(i), 1}));
        step();
    }
    step(10);
    EXPECT_NEAR(jelly->centralBody()->position().x, 2.7f, 0.15f);
    EXPECT_NEAR(jelly->centralBody()->position().y, 1, 0.15f);
}

TEST_F(SoftDrag, ATouchBesideTheBodyDragsNothingAndReportsNoSpeed) {
    scene();
    input().touchDown(0, toScreen({-4, 3}));
    step();
    for (int i = 0; i < 10; ++i) {
        // The finger sweeps from x = -4 to 0.5 along y = 0 and so runs into the body. It still
        // drags nothing, because the point is chosen where the touch lands.
        input().touchMove(0, toScreen({-4 + 0.5f * float(i), 0}));
        step();
    }
    EXPECT_FALSE(swipe->IsSwipe);
    EXPECT_NEAR(jelly->centerWorld().x, 0, 1e-3f);
    EXPECT_LT(swipe->Velocity, 1e-3f) << "the last point is selected but it is not moving";
}

TEST_F(SoftDrag, FastMovesRaiseTheFastSwipeEventWithTheSpeed) {
    scene();
    std::vector<float> fast;
    swipe->OnFastSwipe.subscribe([&](float v) { fast.push_back(v); });
    Vec2 finger{0.9f, 0};
    input().touchDown(0, toScreen(finger));
    step();
    for (int i = 0; i < 20; ++i) {
        // Moves of 0.2 units a frame at 60 frames a second make a finger speed of 12 units a
        // second, well over the limit of 1 checked below.
        finger += Vec2{0.2f, 0};
        input().touchMove(0, toScreen(finger));
        step();
    }
    // Without this check an empty list would pass the loop below without testing anything.
    ASSERT_FALSE(fast.empty());
    for (float v : fast)
        EXPECT_GT(v, 1);
}

TEST_F(SoftDrag, PointsTakeTheBodysEngineTagAndTaggableTags) {
    // The engine tag has to be defined before the scene that uses it is loaded.
    PhysicsSettings::instance().defineTag("Animals");
    loadScene(sceneWith({kInspector, R"({"name": "Cow", "tag": "Animals", "components": [
        {"type": "JellySprite", "pointCount": 8}, {"type": "Taggable", "Tags": ["canDance"]},
        {"type": "SwipeEntityController", "JellyPointsNumber": 8}]})"}));
    step();
    auto* point = GameObject::find("Cow Ref Point 3");
    ASSERT_TRUE(point);
    EXPECT_EQ(point->tag(), "Animals");
    ASSERT_TRUE(point->getComponent<Taggable>());
    EXPECT_EQ(point->getComponent<Taggable>()->Tags, std::vector<std::string>{"canDance"});
    // The list may also hold the cow and its other points, so only the entries for this one point
    // are counted. Two entries would mean its tags were registered twice while being copied.
    auto dancers = TagSystem::FindObjectsWithTag("canDance");
    ASSERT_TRUE(dancers);
    EXPECT_EQ(std::count(dancers->begin(), dancers->end(), point), 1) << "registered once";
}

} // namespace
} // namespace wm::test
