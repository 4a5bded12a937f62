// Joints: what holds, what breaks (after the step, never inside it), springs and motors.

#include "physics/physics_scene.h"
#include "platform/physics/fixed_joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/spring_joint2d.h"
#include "platform/physics/wheel_joint2d.h"

#include <cmath>

namespace wm::test {
namespace {

// Loads small JSON scenes, advances them in steps of 0.02 s and checks where the bodies end up.
// Joints are built while stepping, not at load, so the tests step before they disturb a body or
// ask for a joint's state. A broken joint is removed, so the tests look it up again after stepping
// and get null.
class Joints : public PhysicsFixture {
protected:
    // A 1 kg apple held to the world where it hangs by a fixed joint.
    void hangApple(const std::string& jointFields) {
        // A non-empty jointFields must start with a comma, because it is spliced in right after
        // the joint's type.
        loadScene(sceneWith({R"({"name": "Apple", "position": [0, 3], "components": [
            {"type": "Rigidbody2D", "mass": 1}, {"type": "CircleCollider2D", "radius": 0.3},
            {"type": "FixedJoint2D")" +
                             jointFields + "}]}"}));
    }
};

TEST_F(Joints, AFixedJointBreaksOnlyWhenTheReactionPassesItsBreakForce) {
    // The apple weighs 1 * 9.81 = 9.81 N, so a limit of 20 holds and one of 5 gives way.
    struct Case {
        const char* fields;
        bool breaks;
    } cases[] = {{"", false},
                 {R"(, "breakForce": 20)", false},
                 {R"(, "breakForce": 5)", true},
                 {R"(, "breakForce": 0)", true},
                 {R"(, "breakTorque": 0)", true}};
    for (auto c : cases) {
        hangApple(c.fields);
        // Thirty steps of free fall cover about 1.8 units, from y = 3 to 1.2, so 2.5 parts a
        // fallen apple from a hanging one even if the break takes a step or two.
        physicsSteps(30);
        auto* apple = get<Rigidbody2D>("Apple");
        EXPECT_EQ(apple->position().y < 2.5f, c.breaks) << c.fields;
        EXPECT_EQ(get<FixedJoint2D>("Apple") == nullptr, c.breaks)
            << c.fields << ": a broken joint is removed";
    }
}

TEST_F(Joints, ABrokenJointLeavesTheWorldAtOnceAndItsComponentAtTheEndOfTheFrame) {
    hangApple(R"(, "breakForce": 5)");
    step(1, 0.04); // two steps in one frame: built in the first, broken after it
    auto* joint = get<FixedJoint2D>("Apple");
    // The component may already be gone or still be there marked broken; testing for null first
    // keeps isBroken from being called on nothing.
    ASSERT_TRUE(joint == nullptr || joint->isBroken());
    step(1, 0.02);
    EXPECT_EQ(get<FixedJoint2D>("Apple"), nullptr);
    EXPECT_LT(get<Rigidbody2D>("Apple")->velocity().y, 0) << "gravity took it";
}

TEST_F(Joints, ReactionForceOfAHangingBodyIsItsWeight) {
    hangApple("");
    physicsSteps(10);
    EXPECT_NEAR(get<FixedJoint2D>("Apple")->reactionForce().length(), 9.81f, 0.05f);
}

TEST_F(Joints, ASpringSwingsAboutItsRestLengthAndSettlesWithDamping) {
    loadScene(sceneWith({R"({"name": "Bob", "position": [0, 0], "components": [
        {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.2},
        {"type": "SpringJoint2D", "autoConfigureConnectedAnchor": false, "connectedAnchor": [0, 2],
         "autoConfigureDistance": false, "distance": 1, "frequency": 2, "dampingRatio": 0.3}]})"}));
    // The bob starts 2 from its anchor with a rest length of 1, so it is pulled up towards y = 1.
    float highest = -10, lowestAfterPeak = 10;
    for (int i = 0; i < 100; ++i) {
        physicsSteps(1);
        float y = get<Rigidbody2D>("Bob")->position().y;
        if (y > highest) {
            highest = y;
            // A new peak discards the old minimum, so the start at y = 0 cannot pass for the swing
            // back.
            lowestAfterPeak = 10;
        }
        lowestAfterPeak = std::min(lowestAfterPeak, y);
    }
    EXPECT_GT(highest, 1.2f) << "overshoots the rest point at y = 1";
    EXPECT_LT(lowestAfterPeak, 0.95f) << "and swings back past it";
    physicsSteps(300);
    EXPECT_NEAR(get<Rigidbody2D>("Bob")->position().y, 1.0f, 0.02f);
}

TEST_F(Joints, AutoConfiguredSpringRestsWhereItWasMade) {
    loadScene(sceneWith({R"({"name": "Target", "position": [1, 1], "components": [
        {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.2},
        {"type": "SpringJoint2D", "frequency": 3, "dampingRatio": 0.8}]})"}));
    physicsSteps(2);
    auto* body = get<Rigidbody2D>("Target");
    // Without a spring this push would carry the body 3 * 4 = 12 units in the next 200 steps.
    body->setVelocity({3, 0});
    physicsSteps(200);
    EXPECT_NEAR(body->position().x, 1, 0.02f);
    EXPECT_NEAR(body->position().y, 1, 0.02f);
}

TEST_F(Joints, SwitchingTheAutoAnchorOnAndOffFixesItWhereTheBodyIsNow) {
    loadScene(sceneWith({R"({"name": "Target", "components": [
        {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.2},
        {"type": "SpringJoint2D", "frequency": 3, "dampingRatio": 1}]})"}));
    physicsSteps(2);
    auto* body = get<Rigidbody2D>("Target");
    auto* spring = get<SpringJoint2D>("Target");
    body->setPosition({2, 0});
    // The two calls capture the body's place with no step between them.
    spring->setAutoConfigureConnectedAnchor(true);
    spring->setAutoConfigureConnectedAnchor(false);
    EXPECT_EQ(spring->connectedAnchor(), Vec2(2, 0));
    body->movePosition({2, 1});
    // The first step carries out the move and the rest let the spring act; the old anchor would
    // draw x to 0.
    physicsSteps(200);
    EXPECT_NEAR(body->position().x, 2, 0.02f);
    EXPECT_NEAR(body->position().y, 0, 0.02f) << "springs back to the new anchor, not the old";
}

TEST_F(Joints, AWheelMotorTurnsTheWheelAtItsSpeedWhenItHasTheTorque) {
    // std::to_string writes six decimals, so the weak motor still gets 0.000100 and not zero.
    struct Case {
        float torque;
        bool reachesSpeed;
    } cases[] = {{1000, true}, {0.0001f, false}};
    for (auto c : cases) {
        loadScene(sceneWith(
            {R"({"name": "Chassis", "components": [
            {"type": "Rigidbody2D", "bodyType": "Static"},
            {"type": "WheelJoint2D", "connectedBody": "Wheel", "useMotor": true, "motorSpeed": 180,
             "maxMotorTorque": )" +
                 std::to_string(c.torque) + R"(}]})",
             R"({"name": "Wheel", "components": [{"type": "Rigidbody2D", "gravityScale": 0},
            {"type": "CircleCollider2D", "radius": 0.5}]})"}));
        physicsSteps(50);
        float speed = get<Rigidbody2D>("Wheel")->angularVelocity();
        EXPECT_EQ(std::fabs(speed - 180) < 1, c.reachesSpeed)
            << "torque " << c.torque << ", speed " << speed;
        // The chassis is static, so the wheel's own spin is the whole speed between the two.
        EXPECT_NEAR(get<WheelJoint2D>("Chassis")->jointSpeed(), speed, 0.5f);
    }
}

TEST_F(Joints, AJointWithoutABodyOrWithALostOneIsInertAndSaysSo) {
    loadScene(sceneWith(
        {R"({"name": "Lonely", "components": [{"type": "FixedJoint2D"}]})",
         R"({"name": "A", "components": [{"type": "Rigidbody2D"},
            {"type": "SpringJoint2D", "connectedBody": "B"}]})",
         R"({"name": "B", "position": [1, 0], "components": [{"type": "Rigidbody2D"}]})"}));
    physicsSteps(3);
    // One message after three steps: the joint complains once, not per step.
    EXPECT_EQ(log.countContaining("'Lonely': FixedJoint2D needs a Rigidbody2D"), 1u);
    EXPECT_TRUE(get<SpringJoint2D>("A")->isBuilt());
    GameObject::destroy(object("B"));
    physicsSteps(3);
    EXPECT_FALSE(get<SpringJoint2D>("A")->isBuilt());
    EXPECT_EQ(log.countContaining("'A': SpringJoint2D has lost its connected body"), 1u);
}

TEST_F(Joints, JointsComeBackWhenTheirObjectIsActivatedAgain) {
    hangApple("");
    physicsSteps(5);
    object("Apple")->setActive(false);
    physicsSteps(5);
    object("Apple")->setActive(true);
    // If the joint were not rebuilt, these 30 steps would drop the apple by about 1.8 units.
    physicsSteps(30);
    EXPECT_NEAR(get<Rigidbody2D>("Apple")->position().y, 3, 0.05f);
}

} // namespace
} // namespace wm::test
