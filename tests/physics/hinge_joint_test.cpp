// The pivot joint: a body pinned at a point that turns freely, driven by its motor, held
// between its limits.

#include "physics/physics_scene.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/rigidbody2d.h"

#include <cmath>

namespace wm::test {
namespace {

// The joint's fields are pasted in straight after its type, so the text must be empty or begin
// with a comma. Angular drag is zero, so a spin is not slowed by it and the angles can be worked
// out from speed and time.
class Hinge : public PhysicsFixture {
protected:
    // A 2 x 0.4 blade at (1, 2) pinned to the world at its centre.
    void pinBlade(const std::string& jointFields, float gravityScale = 1) {
        loadScene(sceneWith({fmt::format(R"({{"name": "Blade", "position": [1, 2], "components": [
            {{"type": "Rigidbody2D", "gravityScale": {}, "angularDrag": 0}},
            {{"type": "BoxCollider2D", "size": [2, 0.4]}},
            {{"type": "HingeJoint2D"{}}}]}})",
                                         gravityScale, jointFields)}));
    }
    Rigidbody2D* blade() { return get<Rigidbody2D>("Blade"); }
};

TEST_F(Hinge, APinnedBodyTurnsUnderTorqueButItsPivotStaysWhereItWas) {
    pinBlade("");
    physicsSteps(2);
    // A single push. The pin is at the blade's centre, so gravity has no lever to turn it and the
    // spin comes from this alone.
    blade()->addTorque(5, ForceMode2D::Impulse);
    physicsSteps(50);
    EXPECT_GT(blade()->angularVelocity(), 100) << "spins counter-clockwise";
    EXPECT_GT(std::fabs(blade()->rotation()), 30);
    EXPECT_NEAR(blade()->position().x, 1, 0.01f) << "gravity cannot pull it off its pin";
    EXPECT_NEAR(blade()->position().y, 2, 0.01f);
    auto* joint = get<HingeJoint2D>("Blade");
    EXPECT_NEAR(joint->jointSpeed(), blade()->angularVelocity(), 1);
    EXPECT_NEAR(joint->jointAngle(), blade()->rotation(), 1) << "counted like the body's turn";
}

TEST_F(Hinge, TheMotorDrivesTheSpeedItIsGivenWhenItHasTheTorque) {
    struct Case {
        float torque;
        bool reaches;
    } cases[] = {{1000, true}, {0.0001f, false}};
    // Each case loads the scene again, so the blade starts at rest both times. Adding 90 to the
    // speed gives zero exactly when the motor's -90, a clockwise turn, is reached.
    for (auto c : cases) {
        pinBlade(
            fmt::format(R"(, "useMotor": true, "motorSpeed": -90, "maxMotorTorque": {})", c.torque),
            0);
        physicsSteps(60);
        EXPECT_EQ(std::fabs(blade()->angularVelocity() + 90) < 1, c.reaches) << c.torque;
    }
    // This is the blade of the last case, since every load replaces the scene.
    get<HingeJoint2D>("Blade")->setUseMotor(false);
    blade()->setAngularVelocity(0);
    physicsSteps(20);
    EXPECT_NEAR(blade()->angularVelocity(), 0, 0.01f) << "a switched-off motor drives nothing";
}

TEST_F(Hinge, LimitsStopTheTurnBetweenTheirAngles) {
    // The range is meant to be -20 to 30 with its ends swapped, and the joint has to put them in
    // order.
    pinBlade(R"(, "useLimits": true, "lowerAngle": 30, "upperAngle": -20)", 0);
    physicsSteps(2);
    // At 360 degrees a second, 60 steps of 0.02 s would make 432 degrees if nothing stopped the
    // blade.
    blade()->setAngularVelocity(360);
    physicsSteps(60);
    EXPECT_NEAR(blade()->rotation(), 30, 2) << "lower and upper given the wrong way round";
    blade()->setAngularVelocity(-360);
    physicsSteps(60);
    EXPECT_NEAR(blade()->rotation(), -20, 2);
    get<HingeJoint2D>("Blade")->setUseLimits(false);
    blade()->setAngularVelocity(-360);
    physicsSteps(30);
    // From -20, another 0.6 s at -360 degrees a second leads to about -236. The comparison needs a
    // rotation that goes on counting past -180 and does not wrap round to a positive angle.
    EXPECT_LT(blade()->rotation(), -60) << "free again";
}

// The anchor (-1, 0) is in the arm's own space. With the arm's centre at (1, 1) it is the world
// point (0, 1), the top of the post.
TEST_F(Hinge, ASecondBodyPinnedToTheFirstSwingsAboutTheSharedPoint) {
    loadScene(sceneWith({R"({"name": "Post", "position": [0, 0], "components": [
            {"type": "Rigidbody2D", "bodyType": "Static"}, {"type": "BoxCollider2D", "size": [0.2, 2]}]})",
                         R"({"name": "Arm", "position": [1, 1], "components": [
            {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [2, 0.2]},
            {"type": "HingeJoint2D", "connectedBody": "Post", "anchor": [-1, 0]}]})"}));
    physicsSteps(100);
    // The same local point is taken to the world again after the swing; if the joint holds, it is
    // still at (0, 1).
    Vec2 end = get<Rigidbody2D>("Arm")->transform().transformPoint({-1, 0});
    EXPECT_NEAR(end.x, 0, 0.02f);
    EXPECT_NEAR(end.y, 1, 0.02f);
    EXPECT_LT(get<Rigidbody2D>("Arm")->position().y, 0.5f) << "it swung down";
}

} // namespace
} // namespace wm::test
