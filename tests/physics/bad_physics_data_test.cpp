// Physics data that cannot make a sound body, shape or joint, and bodies thrown out of the world
// while the game runs: one warning naming the file and the object, the piece stays inert, and
// the rest of the world never sees a NaN.

#include "physics/physics_scene.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/softbody/jelly_sprite.h"

#include <cmath>
#include <functional>

namespace wm::test {
namespace {

struct BadData {
    const char* name;
    const char* thing; // the object "Barn/Thing": keys after its name
    const char* why;   // part of the warning
    // Runs after three physics steps and is true when the object ended up as the case expects.
    std::function<bool(GameObject&)> inert;
};

bool colliderInert(GameObject& o) {
    auto* c = o.getComponent<Collider2D>();
    // Checks the component's own flag and the world: a point query at the object's position must
    // find no shape there.
    return c && c->isInert() && Physics2D::overlapPointAll(o.transform().position().xy()).empty();
}
bool bodyNotBuilt(GameObject& o) {
    auto* b = o.getComponent<Rigidbody2D>();
    // A missing component fails too, so the test cannot pass because loading dropped it.
    return b && !b->isBuilt();
}
bool jointNotBuilt(GameObject& o) {
    auto* j = o.getComponent<Joint2D>();
    return j && !j->isBuilt();
}
bool jellyWithoutPoints(GameObject& o) {
    auto* j = o.getComponent<JellySprite>();
    // The jelly names its central body after its object, so finding this name would mean that
    // points were built after all.
    return j && !j->pointsReady() && !GameObject::find("Thing Central Ref Point");
}
bool colliderSwitchedOff(GameObject& o) {
    auto* c = o.getComponent<Collider2D>();
    // For a key given twice the component is switched off rather than marked inert, so `enabled`
    // is asked here.
    return c && !c->enabled() && Physics2D::overlapPointAll(o.transform().position().xy()).empty();
}

class BadPhysicsData : public PhysicsFixture, public ::testing::WithParamInterface<BadData> {};

TEST_P(BadPhysicsData, GetsOneWarningNamingFileAndObjectAndStaysInert) {
    // The case's keys go in after "name": "Thing", and the closing brackets follow. The object has
    // a parent so that the warning must give the full path, Barn/Thing.
    loadScene(sceneWith({std::string(R"({"name": "Barn", "children": [{"name": "Thing", )") +
                         GetParam().thing + "}]}"}));
    // Several steps, so a warning repeated in each step would be counted three times.
    physicsSteps(3);
    auto* thing = object("Barn/Thing");
    ASSERT_NE(thing, nullptr);
    EXPECT_TRUE(GetParam().inert(*thing));
    ASSERT_EQ(log.count(LogLevel::Warning), 1u) << "one warning, not one a step";
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
    std::string line;
    for (auto& l : log.lines())
        if (l.level == LogLevel::Warning) line = l.message;
    EXPECT_NE(line.find("TestScene (text): object 'Barn/Thing'"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().why), std::string::npos) << line;
}

// The polygon cases differ: at (1, 0.2) the outline turns the other way than at its other corners,
// while (0, 0), (1, 0), (2, 0) lie on one line. The huge numbers are still finite floats, whose
// largest value is about 3.4e38, so a check for infinity alone would let them through.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPhysicsData,
    ::testing::Values(
        BadData{"ZeroSize", R"("components": [{"type": "BoxCollider2D", "size": [0, 1]}])",
                "not positive", colliderInert},
        BadData{"NegativeRadius", R"("components": [{"type": "CircleCollider2D", "radius": -2}])",
                "not positive", colliderInert},
        BadData{"NonConvexPolygon",
                R"("components": [{"type": "PolygonCollider2D",
                    "points": [[0, 0], [2, 0], [1, 0.2], [2, 2], [0, 2]]}])",
                "not convex", colliderInert},
        BadData{
            "DegeneratePolygon",
            R"("components": [{"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [2, 0]]}])",
            "no area", colliderInert},
        BadData{"ShapeAtAHugePosition",
                R"("position": [3e38, 0], "components": [{"type": "BoxCollider2D"}])",
                "outside the world", colliderInert},
        BadData{"ShapeScaledHuge", R"("scale": 1e30, "components": [{"type": "CircleCollider2D"}])",
                "larger than the world", colliderInert},
        BadData{"BodyAtAHugePosition",
                R"("position": [0, -3e38], "components": [{"type": "Rigidbody2D"}])",
                "outside the world", bodyNotBuilt},
        BadData{"NegativeSpringDistance",
                R"("components": [{"type": "Rigidbody2D"}, {"type": "SpringJoint2D",
                    "autoConfigureDistance": false, "distance": -1}])",
                "distance -1 is negative", jointNotBuilt},
        BadData{
            "NegativeSpringFrequency",
            R"("components": [{"type": "Rigidbody2D"}, {"type": "SpringJoint2D", "frequency": -3}])",
            "frequency -3 is negative", jointNotBuilt},
        BadData{"NegativeSuspension",
                R"("components": [{"type": "Rigidbody2D"}, {"type": "WheelJoint2D",
                    "suspensionFrequency": -2}])",
                "suspensionFrequency -2 is negative", jointNotBuilt},
        BadData{
            "NegativeWeldDamping",
            R"("components": [{"type": "Rigidbody2D"}, {"type": "FixedJoint2D", "dampingRatio": -1}])",
            "dampingRatio -1 is negative", jointNotBuilt},
        BadData{
            "NegativeBreakForce",
            R"("components": [{"type": "Rigidbody2D"}, {"type": "FixedJoint2D", "breakForce": -5}])",
            "breakForce -5 is negative", jointNotBuilt},
        BadData{"JellyAtAHugePosition",
                R"("position": [3e38, 0], "components": [{"type": "JellySprite"}])",
                "outside the world", jellyWithoutPoints},
        BadData{"JellyScaledHuge", R"("scale": 1e30, "components": [{"type": "JellySprite"}])",
                "larger than the world", jellyWithoutPoints},
        BadData{"DuplicateComponentKey",
                R"("components": [{"type": "CircleCollider2D", "radius": 1, "radius": 2}])",
                "names 'radius' twice", colliderSwitchedOff},
        BadData{
            "DuplicateObjectKey",
            R"("position": [1, 1], "position": [2, 2], "components": [{"type": "CircleCollider2D"}])",
            "key 'position' is given twice",
            [](GameObject& o) {
                // The later value wins and the object goes on working, so this case checks the
                // position, not inertness.
                return o.transform().position().xy() == Vec2{2, 2};
            }}),
    [](const auto& info) { return std::string(info.param.name); });

// Two jellies; the game does something absurd to the first.
struct Mishap {
    const char* name;
    std::function<void(JellySprite&)> act;
    bool harmless = false; // Box2D's own limits absorb it: nothing to warn about
};

class StrayBody : public PhysicsFixture, public ::testing::WithParamInterface<Mishap> {
protected:
    static bool sound(Rigidbody2D& b) {
        Vec2 p = b.position(), v = b.velocity();
        // Speed has no upper bound here, it only has to be finite; the position must also lie
        // inside the world.
        return PhysicsWorld::insideWorld(p) && std::isfinite(v.x) && std::isfinite(v.y);
    }
    static std::vector<Rigidbody2D*> bodiesOf(JellySprite& j) {
        auto all = j.ringBodies();
        all.push_back(j.centralBody());
        return all;
    }
};

TEST_P(StrayBody, IsPutBackOrRemovedWithAWarningAndTheOthersNeverSeeIt) {
    // The ground's top is at -4 + 0.5 = -3.5, and the jellies start above it at x -2 and 2. They
    // share one physics world, so a bad value in Wild could reach Calm through it.
    loadScene(sceneWith(
        {R"({"name": "Ground", "position": [0, -4], "components": [{"type": "BoxCollider2D", "size": [30, 1]}]})",
         R"({"name": "Wild", "position": [-2, 0], "components": [{"type": "JellySprite"},
            {"type": "CircleCollider2D", "isTrigger": true, "radius": 1.1}]})",
         R"({"name": "Calm", "position": [2, 0], "components": [{"type": "JellySprite"},
            {"type": "CircleCollider2D", "isTrigger": true, "radius": 1.1}]})"}));
    physicsSteps(30);
    auto* wild = get<JellySprite>("Wild");
    auto* calm = get<JellySprite>("Calm");
    ASSERT_TRUE(wild && calm && wild->pointsReady() && calm->pointsReady());
    // Warnings from loading do not count: the limits below are for the mishap alone.
    log.clear();

    GetParam().act(*wild);
    for (int i = 0; i < 120; ++i) {
        // One step at a time, so a bad value that lasts a single step is caught and the message
        // names that step.
        physicsSteps(1);
        for (auto* b : bodiesOf(*calm))
            ASSERT_TRUE(sound(*b)) << "step " << i << ": the calm jelly saw it";
    }
    // The wild jelly may have lost bodies, so a null or unbuilt one passes; those that remain must
    // be back inside the world with a finite velocity.
    for (auto* b : bodiesOf(*wild))
        if (b && b->isBuilt()) EXPECT_TRUE(sound(*b)) << b->gameObject().name();
    if (!GetParam().harmless) EXPECT_GE(log.count(LogLevel::Warning), 1u) << "it is not silent";
    // A warning in every one of the 120 steps would far exceed this, while a few bodies reported
    // once still fit.
    EXPECT_LE(log.count(LogLevel::Warning), 4u) << "it does not flood the log";
}

// Each value is a finite float, yet its square is not: 1e30 squared is 1e60, beyond the float
// limit of about 3.4e38. Between them the cases strike position, velocity, impulse and scale, on
// the whole jelly or on one of its bodies.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrayBody,
    ::testing::Values(Mishap{"TeleportedTo3e38",
                             [](JellySprite& j) {
                                 j.transform().setPosition({3e38f, 0, 0});
                             }},
                      Mishap{"OnePointTeleportedTo3e38",
                             [](JellySprite& j) {
                                 j.ringBodies()[2]->transform().setPosition({3e38f, 0, 0});
                             }},
                      Mishap{"FlungAt1e30",
                             [](JellySprite& j) {
                                 // Marked harmless, so silence is accepted, but the ceiling of
                                 // four warnings and the checks on both jellies still apply.
                                 j.centralBody()->setVelocity({1e30f, 0});
                             },
                             true},
                      Mishap{"PushedWith1e38",
                             [](JellySprite& j) {
                                 j.ringBodies()[0]->addForce({1e38f, 1e38f}, ForceMode2D::Impulse);
                             }},
                      Mishap{"ScaledBy1e30",
                             [](JellySprite& j) {
                                 // Scaled after the points exist, unlike JellyScaledHuge above,
                                 // which is refused while being built.
                                 j.transform().setLocalScale({1e30f, 1e30f});
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wm::test
