// Bodies and transforms: who moves whom, and what forces and moves do to a body.

#include "physics/physics_scene.h"
#include "platform/physics/rigidbody2d.h"

#include <cmath>

namespace wm::test {
namespace {

// Puts a ball in a scene, disturbs it through its body or its transform, and compares the result
// with figures worked out for steps of 0.02 s. Data runs both ways: a step takes in a transform
// moved by game code, then moves the body and writes the pose back. Many tests set gravityScale to
// 0 so that the change under test is the only motion.
class Rigidbody : public PhysicsFixture {
protected:
    Rigidbody2D* addBody(const std::string& extra = "") {
        // extra is spliced into the body's own JSON after its type, so it must begin with a comma.
        // A call loads a fresh scene, so use only the pointer from the latest call.
        loadScene(sceneWith({R"({"name": "Ball", "position": [0, 0], "components": [
            {"type": "Rigidbody2D")" +
                             extra + R"(}, {"type": "CircleCollider2D", "radius": 0.5}]})"}));
        return get<Rigidbody2D>("Ball");
    }
};

TEST_F(Rigidbody, FallsUnderGravityScaledByItsGravityScale) {
    struct Case {
        float scale;
    } cases[] = {{0}, {1}, {2}};
    for (auto c : cases) {
        auto* ball = addBody(R"(, "gravityScale": )" + std::to_string(c.scale));
        physicsSteps(50);
        // Semi-implicit Euler over 50 steps of 0.02 s: y = -g dt^2 n(n+1)/2.
        float expected = -9.81f * c.scale * 0.02f * 0.02f * 50 * 51 / 2;
        // At scale 1 that is -5.003, while the exact parabola gives -4.905, so the tolerance of
        // 0.001 pins down the integration scheme too.
        EXPECT_NEAR(ball->transform().position().y, expected, 1e-3f) << "scale " << c.scale;
        EXPECT_NEAR(ball->velocity().y, -9.81f * c.scale, 1e-3f) << "scale " << c.scale;
    }
}

TEST_F(Rigidbody, WritesItsPoseIntoTheTransformAfterEachStep) {
    auto* ball = addBody(R"(, "gravityScale": 0, "angularDrag": 0, "velocity": [2, 0],
                            "angularVelocity": 90)");
    physicsSteps(1);
    // 2 * 0.02 = 0.04 units and 90 * 0.02 = 1.8 degrees; angularDrag is 0 so that nothing slows
    // the turn.
    EXPECT_NEAR(ball->transform().position().x, 0.04f, 1e-5f);
    EXPECT_NEAR(ball->transform().rotation(), 1.8f, 1e-3f);
}

TEST_F(Rigidbody, TransformMovedByGameCodeTeleportsTheBodyAndKeepsItsVelocity) {
    auto* ball = addBody(R"(, "gravityScale": 0, "velocity": [1, 0])");
    physicsSteps(1);
    ball->transform().setPosition({5, 3, 0});
    physicsSteps(1);
    // The step starts from the new place and adds 1 * 0.02, so the transform is read before the
    // body moves.
    EXPECT_NEAR(ball->position().x, 5.02f, 1e-4f);
    EXPECT_NEAR(ball->position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(ball->velocity().x, 1.0f, 1e-4f);
}

TEST_F(Rigidbody, SettingThePositionMovesBodyAndTransformAtOnce) {
    auto* ball = addBody(R"(, "gravityScale": 0)");
    step();
    ball->setPosition({-2, 1});
    EXPECT_EQ(ball->transform().position().xy(), Vec2(-2, 1));
    EXPECT_EQ(ball->position(), Vec2(-2, 1));
}

TEST_F(Rigidbody, MovePositionTravelsInTheNextStepAndTheLastCallWins) {
    // A move becomes a velocity of distance / 0.02: 1 unit gives 50, and 6 is cut to 1.5, giving
    // 75. A dynamic body keeps that velocity afterwards, a kinematic one stops.
    struct Case {
        const char* type;
        float distance;
        float travelled;     // a step covers at most 1.5 units, never jumping
        float velocityAfter; // x velocity once the move is over
    } cases[] = {{"Dynamic", 1, 1, 50},
                 {"Kinematic", 1, 1, 0},
                 {"Dynamic", 6, 1.5f, 75},
                 {"Kinematic", 6, 1.5f, 0}};
    for (auto c : cases) {
        auto* ball = addBody(std::string(R"(, "bodyType": ")") + c.type + "\"");
        physicsSteps(1);
        // Read after a step, since the dynamic ball has already begun to fall.
        Vec2 start = ball->position();
        ball->movePosition({9, 0});
        ball->movePosition(start + Vec2{c.distance, 0});
        EXPECT_EQ(ball->position(), start) << "nothing moves before the step";
        physicsSteps(1);
        EXPECT_NEAR(ball->position().x, start.x + c.travelled, 1e-3f) << c.type;
        // A second step of falling would lower it by about 0.008, well past the tolerance.
        EXPECT_NEAR(ball->position().y, start.y, 1e-3f)
            << c.type << ": gravity is off during a move";
        EXPECT_NEAR(ball->velocity().x, c.velocityAfter, 1e-2f) << c.type;
    }
}

TEST_F(Rigidbody, ForceActsOverOneStepAndImpulseAtOnce) {
    auto* ball = addBody(R"(, "gravityScale": 0, "mass": 2)");
    step();
    ball->addForce({10, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(ball->velocity().x, 5, 1e-4f) << "impulse / mass, immediately";
    ball->addForce({0, 100});
    EXPECT_NEAR(ball->velocity().y, 0, 1e-6f) << "a force waits for the step";
    physicsSteps(1);
    EXPECT_NEAR(ball->velocity().y, 100 * 0.02f / 2, 1e-4f);
    physicsSteps(1);
    // A force that stayed would have brought this to 2.
    EXPECT_NEAR(ball->velocity().y, 1.0f, 1e-4f) << "forces are cleared after their step";
}

TEST_F(Rigidbody, TorqueSpinsAndFrozenRotationDoesNot) {
    auto* ball = addBody(R"(, "gravityScale": 0)");
    step();
    ball->addTorque(1, ForceMode2D::Impulse);
    physicsSteps(1);
    EXPECT_GT(std::fabs(ball->angularVelocity()), 1.0f);
    auto* frozen = addBody(R"(, "gravityScale": 0, "freezeRotation": true)");
    step();
    frozen->addTorque(1, ForceMode2D::Impulse);
    physicsSteps(1);
    EXPECT_EQ(frozen->angularVelocity(), 0.0f);
}

TEST_F(Rigidbody, LinearDragSlowsTheBody) {
    auto* ball = addBody(R"(, "gravityScale": 0, "drag": 2, "velocity": [4, 0])");
    // Fifty steps leave about 0.563 of the starting 4; continuous decay, 4 * e^-2, would leave
    // 0.541.
    physicsSteps(50);
    // Box2D damps by 1 / (1 + dt * drag) per step.
    EXPECT_NEAR(ball->velocity().x, 4 * std::pow(1 / (1 + 0.02f * 2), 50), 1e-3f);
}

TEST_F(Rigidbody, StaticBodyStaysWhereItIs) {
    auto* ball = addBody(R"(, "bodyType": "Static")");
    // At normal gravity a free body would fall about 0.82 units in these 20 steps.
    physicsSteps(20);
    EXPECT_EQ(ball->position(), Vec2(0, 0));
}

TEST_F(Rigidbody, MassChangesTheResponseToForces) {
    auto* ball = addBody(R"(, "gravityScale": 0)");
    step();
    ball->setMass(4);
    ball->addForce({8, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(ball->velocity().x, 2, 1e-4f);
}

TEST_F(Rigidbody, BadValuesAreRefusedWithAWarningAndChangeNothing) {
    auto* ball = addBody(R"(, "gravityScale": 0)");
    step();
    // Cleared so that the warnings counted below come from the five bad calls.
    log.clear();
    float nan = std::nanf("");
    ball->setMass(-1);
    ball->setMass(nan);
    ball->addForce({nan, 0});
    ball->movePosition({0, nan});
    ball->setVelocity({INFINITY, 0});
    // Stepping shows that no refused force or move was left waiting.
    physicsSteps(2);
    EXPECT_EQ(ball->mass(), 1.0f);
    EXPECT_EQ(ball->velocity(), Vec2(0, 0));
    EXPECT_EQ(ball->position(), Vec2(0, 0));
    EXPECT_GE(log.count(LogLevel::Warning), 5u);
    EXPECT_GE(log.countContaining("'Ball'"), 5u) << "warnings name the object";
}

TEST_F(Rigidbody, NonFiniteTransformDoesNotReachTheBody) {
    auto* ball = addBody(R"(, "gravityScale": 0)");
    physicsSteps(1);
    ball->transform().setPosition({std::nanf(""), 0, 0});
    physicsSteps(1);
    EXPECT_EQ(ball->position(), Vec2(0, 0));
    EXPECT_EQ(log.countContaining("not finite"), 1u);
}

TEST_F(Rigidbody, ChildBodyFollowsItsOwnPhysicsNotItsMovingParent) {
    loadScene(sceneWith({R"({"name": "Cart", "components": [
        {"type": "Rigidbody2D", "gravityScale": 0, "velocity": [1, 0]},
        {"type": "BoxCollider2D"}],
      "children": [{"name": "Weight", "position": [0, 2], "components": [
        {"type": "Rigidbody2D", "gravityScale": 0},
        {"type": "BoxCollider2D"}]}]})"}));
    // The cart travels 0.5 units; a weight that followed its parent would show x = 0.5.
    physicsSteps(25);
    auto* weight = get<Rigidbody2D>("Cart/Weight");
    EXPECT_NEAR(weight->position().x, 0, 1e-4f) << "the parent's motion is not a teleport";
    // The weight's local x has to become about -0.5 for its world x to stay at 0.
    EXPECT_NEAR(weight->transform().position().x, 0, 1e-4f);
}

} // namespace
} // namespace wm::test
