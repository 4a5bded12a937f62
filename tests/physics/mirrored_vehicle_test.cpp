// A car on wheel joints turned round by negating its x scale: the wheels stay on their mirrored
// axles and the motors drive the car the world way their speed says.

#include "physics/physics_scene.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/wheel_joint2d.h"

#include <cmath>

namespace wm::test {
namespace {

class MirroredVehicle : public PhysicsFixture {
protected:
    // A chassis with a long nose: the front wheel sits 1.2 ahead of the centre, the back one 0.6
    // behind, so a mirror that forgot the anchors shows at once.
    void loadCar() {
        const std::string joint =
            R"({"type": "WheelJoint2D", "connectedBody": "Car/%s", "anchor": [%s, -0.5],
                "useMotor": true, "motorSpeed": 0, "maxMotorTorque": 100000,
                "suspensionFrequency": 5})";
        auto jointTo = [&](const char* wheel, const char* x) {
            std::string s = joint;
            s.replace(s.find("%s"), 2, wheel);
            s.replace(s.find("%s"), 2, x);
            return s;
        };
        loadScene(sceneWith({R"({"name": "Floor", "position": [0, -3], "components": [
                {"type": "BoxCollider2D", "size": [200, 1]}]})",
                             R"({"name": "Car", "position": [0, -1.6], "components": [
                {"type": "Rigidbody2D", "mass": 4}, {"type": "BoxCollider2D", "size": [2.6, 0.6]},
                )" + jointTo("Front", "1.2") +
                                 "," + jointTo("Back", "-0.6") + R"(], "children": [
                {"name": "Front", "position": [1.2, -0.5], "components": [
                    {"type": "Rigidbody2D", "mass": 0.5}, {"type": "CircleCollider2D", "radius": 0.35}]},
                {"name": "Back", "position": [-0.6, -0.5], "components": [
                    {"type": "Rigidbody2D", "mass": 0.5}, {"type": "CircleCollider2D", "radius": 0.35}]}
            ]})"}));
        physicsSteps(60);
    }
    // Where the wheel is along the chassis, in the chassis' own frame: the mirror turns it with
    // the car, so a wheel that kept its place reads the same before and after.
    float offsetOf(const std::string& wheel) {
        Vec2 at = get<Rigidbody2D>("Car/" + wheel)->position();
        return object("Car")->transform().inverseTransformPoint(at).x;
    }
    void setMotors(float speed) {
        for (auto* j : object("Car")->getComponents<WheelJoint2D>())
            j->setMotorSpeed(speed);
    }
    void turnRound() {
        auto& t = object("Car")->transform();
        Vec2 s = t.localScale();
        t.setLocalScale({-s.x, s.y});
    }
};

TEST_F(MirroredVehicle, TurnedRoundTheWheelsSitOnTheMirroredAxlesAndStayThere) {
    loadCar();
    EXPECT_NEAR(offsetOf("Front"), 1.2f, 0.05f);
    float tilt = get<Rigidbody2D>("Car")->rotation();
    turnRound();
    physicsSteps(5);
    EXPECT_NEAR(offsetOf("Front"), 1.2f, 0.05f);
    EXPECT_NEAR(offsetOf("Back"), -0.6f, 0.05f);
    physicsSteps(100);
    EXPECT_NEAR(offsetOf("Front"), 1.2f, 0.05f) << "no joint pulls them back to the old side";
    EXPECT_NEAR(offsetOf("Back"), -0.6f, 0.05f);
    EXPECT_NEAR(get<Rigidbody2D>("Car")->rotation(), -tilt, 1.5f)
        << "the nose, now on the other side, sags as much as before";
    turnRound();
    physicsSteps(50);
    EXPECT_NEAR(offsetOf("Front"), 1.2f, 0.05f) << "and back again";
}

TEST_F(MirroredVehicle, AMotorSpeedDrivesTheSameWorldWayWhetherTheCarIsMirroredOrNot) {
    struct Case {
        bool mirrored;
        float speed;
        int sense; // +1 to the right
    } cases[] = {{false, -360, +1}, {true, -360, +1}, {false, 360, -1}, {true, 360, -1}};
    for (auto c : cases) {
        loadCar();
        if (c.mirrored) turnRound();
        physicsSteps(5);
        float x0 = get<Rigidbody2D>("Car")->position().x;
        setMotors(c.speed);
        physicsSteps(100);
        float moved = get<Rigidbody2D>("Car")->position().x - x0;
        EXPECT_GT(moved * float(c.sense), 1.0f)
            << "mirrored " << c.mirrored << " speed " << c.speed;
        float front = offsetOf("Front");
        EXPECT_NEAR(front, 1.2f, 0.1f) << "the wheels keep their places";
    }
}

TEST_F(MirroredVehicle, TheSuspensionStillCarriesTheMirroredCar) {
    loadCar();
    float before = get<Rigidbody2D>("Car")->position().y;
    turnRound();
    physicsSteps(150);
    EXPECT_NEAR(get<Rigidbody2D>("Car")->position().y, before, 0.1f)
        << "it rides as high as before";
}

} // namespace
} // namespace wm::test
