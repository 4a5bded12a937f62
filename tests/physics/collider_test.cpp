// Colliders: which body carries them, their bounds, and the shapes that are refused before
// they could reach Box2D.

#include "physics/physics_scene.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace wm::test {
namespace {

using Colliders = PhysicsFixture;

// Every case puts one collider on an object at (0.5, 0.5), and the query asks at that same point,
// so a shape that had been built anyway would very likely be hit. The polygons fail for different
// reasons, and the expected text pins which check speaks for which list of points: the bow-tie of
// four points is reported for its area, the five-pointed star for crossing itself.
TEST_F(Colliders, BadShapesAreLeftInertWithAWarningNamingTheObject) {
    struct Case {
        const char* component;
        const char* why;
    } cases[] = {
        {R"({"type": "BoxCollider2D", "size": [0, 1]})", "not positive"},
        {R"({"type": "BoxCollider2D", "size": [-1, 1]})", "not positive"},
        {R"({"type": "CircleCollider2D", "radius": 0})", "not positive"},
        {R"({"type": "CircleCollider2D", "radius": -2})", "not positive"},
        {R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 0]]})", "at least 3"},
        {R"({"type": "PolygonCollider2D", "points": [[0, 0], [2, 0], [1, 0.2], [2, 2], [0, 2]]})",
         "not convex"},
        {R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 1], [1, 0], [0, 1]]})", "no area"},
        {R"({"type": "PolygonCollider2D", "points": [[0, 1], [-0.59, -0.81], [0.95, 0.31], [-0.95, 0.31], [0.59, -0.81]]})",
         "crosses itself"},
        {R"({"type": "PolygonCollider2D", "points": [[0, 0], [0, 0.001], [1, 0], [0, 1]]})",
         "coincide"},
        {R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [2, 0]]})", "no area"},
    };
    for (auto& c : cases) {
        // The log outlives a scene load, so it is emptied here; otherwise the counts of 1 below
        // would include the warnings of earlier cases.
        log.clear();
        loadScene(
            sceneWith({std::string(R"({"name": "Bad", "position": [0.5, 0.5], "components": [)") +
                       c.component + "]}"}));
        // Two steps, not one: a collider that tried to build again on each step would warn twice,
        // and the count of 1 would catch it.
        physicsSteps(2);
        // Asking for the base class lets the same lines serve the box, circle and polygon cases.
        auto* collider = get<Collider2D>("Bad");
        ASSERT_TRUE(collider) << c.component;
        EXPECT_TRUE(collider->isInert()) << c.component;
        EXPECT_TRUE(Physics2D::overlapPointAll({0.5f, 0.5f}).empty()) << c.component;
        EXPECT_EQ(log.count(LogLevel::Warning), 1u)
            << c.component << ": one warning, not one a step";
        EXPECT_EQ(log.countContaining("'Bad'"), 1u) << c.component;
        EXPECT_EQ(log.countContaining(c.why), 1u) << c.component;
    }
}

TEST_F(Colliders, ZeroScaleMakesTheShapeInertUntilTheScaleComesBack) {
    loadScene(sceneWith(
        {R"({"name": "Flat", "scale": [0, 1], "components": [{"type": "BoxCollider2D"}]})"}));
    physicsSteps(1);
    auto* box = get<BoxCollider2D>("Flat");
    EXPECT_TRUE(box->isInert());
    // Restoring the scale is followed by a setter before the step. The test relies on that pair,
    // not on the scale change alone, to bring an inert shape back.
    box->transform().setLocalScale({1, 1});
    box->setSize({1, 1}); // a setter asks for a rebuild
    physicsSteps(1);
    EXPECT_FALSE(box->isInert());
    // A 1 x 1 box about the origin reaches 0.5 each way, so (0.2, 0.2) lies well inside it.
    EXPECT_EQ(Physics2D::overlapPointAll({0.2f, 0.2f}).size(), 1u);
}

// Box2D takes at most 8 corners in one polygon by default, so these 20 have to become several
// shapes. The query must still count the collider once, even where pieces share an edge.
TEST_F(Colliders, ConvexPolygonsOfManyPointsAreSplitAndHitEverywhere) {
    std::string pts;
    for (int i = 0; i < 20; ++i) {
        // Twenty corners on a circle of radius 2. The middle of each edge is 2 x cos(9 degrees),
        // about 1.98, from the centre, so the probes at 1.8 are inside at any angle and the one at
        // 2.1 is outside.
        float a = 2 * kPi * float(i) / 20;
        pts += (i ? "," : "") + fmt::format("[{}, {}]", 2 * std::cos(a), 2 * std::sin(a));
    }
    loadScene(
        sceneWith({R"({"name": "Round", "components": [{"type": "PolygonCollider2D", "points": [)" +
                   pts + "]}]}"}));
    physicsSteps(1);
    EXPECT_FALSE(get<PolygonCollider2D>("Round")->isInert());
    for (float a = 0; a < 2 * kPi; a += 0.3f)
        EXPECT_EQ(Physics2D::overlapPointAll({1.8f * std::cos(a), 1.8f * std::sin(a)}).size(), 1u)
            << "angle " << a << ": exactly one hit, however many pieces";
    EXPECT_TRUE(Physics2D::overlapPointAll({2.1f, 0}).empty());
}

// Car lists its box before its Rigidbody2D, so the collider cannot count on finding the body
// already set up. Roof has no body of its own and must look to its parent; Sign has none above it
// at all.
TEST_F(Colliders, JoinTheNearestBodyAboveThemWhateverTheComponentOrder) {
    loadScene(sceneWith(
        {R"({"name": "Car", "components": [
        {"type": "BoxCollider2D", "size": [2, 1]},
        {"type": "Rigidbody2D", "gravityScale": 0, "velocity": [1, 0]}],
      "children": [{"name": "Roof", "position": [0, 1], "components": [{"type": "CircleCollider2D"}]}]})",
         R"({"name": "Sign", "position": [5, 0], "components": [{"type": "BoxCollider2D"}]})"}));
    physicsSteps(50);
    auto* car = get<Rigidbody2D>("Car");
    EXPECT_EQ(get<Collider2D>("Car")->attachedRigidbody(), car);
    EXPECT_EQ(get<Collider2D>("Car/Roof")->attachedRigidbody(), car);
    EXPECT_EQ(get<Collider2D>("Sign")->attachedRigidbody(), nullptr) << "no body: static";
    // With steps of 0.02 s, 50 of them at speed 1 carry the car 1 unit, so the roof's centre goes
    // from (0, 1) to (1, 1). The car's own box only reaches up to y = 0.5 and cannot be what is
    // hit.
    EXPECT_EQ(Physics2D::overlapPoint({1, 1})->gameObject().name(), "Roof")
        << "the roof moved with the car";
}

TEST_F(Colliders, StaticColliderMovedByGameCodeIsFoundWhereItWentAfterTheNextStep) {
    loadScene(sceneWith({R"({"name": "Post", "components": [{"type": "BoxCollider2D"}]})"}));
    physicsSteps(1);
    // The collider has no body, so nothing in the simulation moves it; the step that follows has
    // to pick up the new transform. The empty answer at the old place shows that no copy stays
    // behind.
    object("Post")->transform().setPosition({3, 0, 0});
    physicsSteps(1);
    EXPECT_TRUE(Physics2D::overlapPointAll({0, 0}).empty());
    EXPECT_EQ(Physics2D::overlapPointAll({3, 0}).size(), 1u);
}

TEST_F(Colliders, ScaleChangesReshapeWithoutLeavingTheWorld) {
    loadScene(sceneWith(
        {R"({"name": "Puff", "components": [{"type": "CircleCollider2D", "radius": 1}]})"}));
    physicsSteps(1);
    object("Puff")->transform().setLocalScale({2, 2});
    physicsSteps(1);
    // The point at 1.5 is outside the original radius of 1 and inside the doubled radius of 2, so
    // only the reshaped circle can answer.
    EXPECT_EQ(Physics2D::overlapPointAll({1.5f, 0}).size(), 1u);
}

TEST_F(Colliders, BoundsFollowScaleRotationAndOffsetAlsoWhileInactive) {
    loadScene(sceneWith({R"({"name": "Plank", "position": [1, 2], "rotation": 90, "scale": [2, 1],
        "components": [{"type": "BoxCollider2D", "size": [2, 1], "offset": [0.5, 0]}]})"}));
    physicsSteps(1);
    // Run once in the world and once inactive, with the same numbers. Scaling gives x -1..3, the
    // quarter turn makes that the y range and leaves x at -0.5..0.5, and the position (1, 2)
    // shifts them to x 0.5..1.5 and y 1..5.
    auto check = [&](const char* when) {
        Rect b = get<BoxCollider2D>("Plank")->bounds();
        // Local box x -0.5..1.5, y -0.5..0.5; scaled x2 in x, then turned a quarter.
        EXPECT_NEAR(b.min.x, 0.5f, 1e-3f) << when;
        EXPECT_NEAR(b.max.x, 1.5f, 1e-3f) << when;
        EXPECT_NEAR(b.min.y, 1.0f, 1e-3f) << when;
        EXPECT_NEAR(b.max.y, 5.0f, 1e-3f) << when;
    };
    check("in the world");
    object("Plank")->setActive(false);
    check("inactive");
}

TEST_F(Colliders, DisabledCollidersLeaveTheWorldAndComeBack) {
    loadScene(sceneWith({R"({"name": "Door", "components": [{"type": "BoxCollider2D"}]})"}));
    physicsSteps(1);
    auto* box = get<BoxCollider2D>("Door");
    // No step runs between either switch and its query, so leaving the world must take effect at
    // once, and coming back must not wait for the next step.
    box->setEnabled(false);
    EXPECT_TRUE(Physics2D::overlapPointAll({0, 0}).empty());
    box->setEnabled(true);
    EXPECT_EQ(Physics2D::overlapPointAll({0, 0}).size(), 1u) << "queries build what is new";
}

} // namespace
} // namespace wm::test
