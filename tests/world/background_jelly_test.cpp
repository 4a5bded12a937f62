// The background jellies through real frames: they pop up through everything and then stand on
// the landscape, hop along its ground marker at most once a period, turn round at the end
// markers, and answer a tap with their sound.

#include "platform/core/random.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/softbody/jelly_sprite.h"
#include "world/sky/background_jelly_objects_controller.h"
#include "world/sky_fixture.h"

#include <fmt/format.h>

namespace wm::test {
namespace {

// A flat stretch of ground at y = -1 from x = -6 to 6, its end markers at x = +-4.
const std::string kLandscape = R"(
  {"name": "LandscapeBottomColliderB Test", "layer": 13, "position": [0, -1.5],
   "components": [{"type": "BoxCollider2D", "size": [12, 1]}]},
  {"name": "LandscapeBottomColliderL Test", "layer": 13, "position": [-4, 0],
   "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [0.3, 3]}]},
  {"name": "LandscapeBottomColliderR Test", "layer": 13, "position": [4, 0],
   "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [0.3, 3]}]})";

// Puts one jelly named Blob on the flat landscape and reads its state back by object name, so a
// test can go on asking after the jelly has been destroyed.
class BackgroundJelly : public SkyFixture {
protected:
    // Extra fields go inside the controller's JSON object, with the comma added here, so callers
    // pass them without one. Doubled braces are fmt's way to write a single one. The jelly starts
    // at y -0.5, half a unit above the ground's top at -1.
    void load(float x, const std::string& fields = "") {
        loadCharacters({kLandscape, fmt::format(R"({{"name": "Blob", "template": "BackgroundJelly",
            "position": [{}, -0.5], "scale": 0.7,
            "components": [{{"type": "BackgroundJellyObjectsController" {}}}]}})",
                                                x, fields.empty() ? "" : ", " + fields)});
    }
    BackgroundJellyObjectsController& jelly() {
        return *object("Blob")->getComponent<BackgroundJellyObjectsController>();
    }
    Vec2 centre() { return object("Blob")->getComponent<JellySprite>()->centerWorld(); }
    // Samples one of the body's points. They are objects with layers of their own, which have to
    // change together with the jelly's.
    int pointLayer() { return GameObject::find("Blob Ref Point 3")->layer(); }
};

TEST_F(BackgroundJelly, PopsUpThroughEverythingThenStandsOnTheLandscape) {
    load(0);
    step(3);
    EXPECT_EQ(playsOf("Sounds/jelly_hop"), 1);
    EXPECT_EQ(object("Blob")->layer(), BackgroundJellyObjectsController::kJumpLayer);
    EXPECT_EQ(pointLayer(), BackgroundJellyObjectsController::kJumpLayer);
    float start = centre().y;
    // Still within the jump. The layers are looked at again 0.8 seconds later, when object and
    // points must both have gone over to the ground layer.
    stepSeconds(0.3);
    EXPECT_GT(centre().y, start + 0.2f) << "it jumped up";
    stepSeconds(0.8);
    EXPECT_EQ(object("Blob")->layer(), BackgroundJellyObjectsController::kGroundLayer);
    EXPECT_EQ(pointLayer(), BackgroundJellyObjectsController::kGroundLayer);
    // Time to come to rest. The bounds lie around the ground's top at -1, so a jelly that fell
    // through would be below them.
    stepSeconds(2);
    EXPECT_GT(centre().y, -1.2f) << "on the ground, not through it";
    EXPECT_LT(centre().y, 0.2f);
}

TEST_F(BackgroundJelly, HopsRightUntilTheRightMarkerThenLeftUntilTheLeftOne) {
    // A fixed seed makes the random draws, and with them the run, repeatable.
    Random::seed(5);
    load(2.6f);
    stepSeconds(2);
    EXPECT_EQ(jelly().direction(), 1);
    double waited = 0;
    // The moment of the turn is not known beforehand, so it is polled every half second. The limit
    // of 40 seconds makes a jelly that never turns fail the test instead of hanging it.
    while (jelly().direction() == 1 && waited < 40) {
        stepSeconds(0.5);
        waited += 0.5;
    }
    EXPECT_EQ(jelly().direction(), -1) << "turned at the right marker";
    EXPECT_GT(centre().x, 3.0f) << "there";
    float turned = centre().x;
    stepSeconds(8);
    EXPECT_LT(centre().x, turned - 0.3f) << "and hops left since";
    EXPECT_GT(centre().y, -1.2f);
}

TEST_F(BackgroundJelly, WithoutSidewaysForceItHopsOnTheSpot) {
    load(0, R"("ForceAplitudeX": 0)");
    stepSeconds(2);
    // Taken after the first two seconds, so sideways movement while popping up and landing does
    // not count as drift.
    float x0 = centre().x;
    stepSeconds(6);
    EXPECT_NEAR(centre().x, x0, 0.25f);
}

TEST_F(BackgroundJelly, ATapPlaysItsSound) {
    load(0);
    stepSeconds(3);
    // Drops what was played while the jelly arrived, so the count below starts with the tap.
    recorder().clearPlays();
    tapAt(pixelOf(centre()));
    EXPECT_EQ(playsOf("Sounds/jelly_boop"), 1);
}

TEST_F(BackgroundJelly, SayingGoodbyeItFliesOffAndIsGone) {
    load(0);
    stepSeconds(3);
    // Forget() lets the task run on without being awaited, and the frames stepped below carry it
    // forward.
    jelly().SayGoodbay().Forget();
    stepSeconds(0.5);
    EXPECT_GT(centre().y, 2) << "away up";
    stepSeconds(1.2);
    EXPECT_EQ(object("Blob"), nullptr);
    // The body's points are separate objects found by global name, so they have to go along with
    // the jelly.
    EXPECT_EQ(GameObject::find("Blob Central Ref Point"), nullptr);
}

} // namespace
} // namespace wm::test
