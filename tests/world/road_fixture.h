#pragma once
// The harness for the road: the world harness (real sounds and art, a camera of size 5 over
// 1280 x 720, a touch inspector, a floor whose top is at y = -4) plus vehicles built in the test
// the way the game's templates build them: a body on two motorised wheel joints.

#include "platform/physics/rigidbody2d.h"
#include "platform/physics/wheel_joint2d.h"
#include "world/world_fixture.h"

#include <fmt/format.h>
#include <string>

namespace wm::test {

class RoadFixture : public WorldFixture {
protected:
    // A body 2 x 0.6 on wheels of radius 0.3 at x -0.6 and +0.6, standing on the floor at x.
    // `extra` adds components to the body, `children` more children.
    static std::string vehicle(const std::string& name, float x, const std::string& controller,
                               const std::string& extra = "", const std::string& children = "") {
        return fmt::format(R"({{"name": "{0}", "position": [{1}, -3.2], "components": [
            {{"type": "Rigidbody2D", "mass": 3, "angularDrag": 1}},
            {{"type": "BoxCollider2D", "size": [2, 0.6]}},
            {{"type": "WheelJoint2D", "connectedBody": "./WheelBack", "anchor": [-0.6, -0.45],
              "useMotor": true, "suspensionFrequency": 4}},
            {{"type": "WheelJoint2D", "connectedBody": "./WheelFront", "anchor": [0.6, -0.45],
              "useMotor": true, "suspensionFrequency": 4}},
            {2}{3}], "children": [
            {{"name": "WheelBack", "position": [-0.6, -0.45], "components": [
                {{"type": "Rigidbody2D", "mass": 0.4}}, {{"type": "CircleCollider2D", "radius": 0.3, "friction": 1}}{5}]}},
            {{"name": "WheelFront", "position": [0.6, -0.45], "components": [
                {{"type": "Rigidbody2D", "mass": 0.4}}, {{"type": "CircleCollider2D", "radius": 0.3, "friction": 1}}{5}]}}{4}]}})",
                           name, x, controller, extra.empty() ? "" : ", " + extra,
                           children.empty() ? "" : ", " + children, wheelExtra_);
    }
    // Components the wheels get too (tags), as JSON members starting with ", ".
    inline static std::string wheelExtra_;

    std::vector<WheelJoint2D*> tiresOf(const std::string& path) {
        return object(path)->getComponents<WheelJoint2D>();
    }
    float x(const std::string& path) { return object(path)->transform().position().x; }
    Rigidbody2D* body(const std::string& path) { return get<Rigidbody2D>(path); }
};

} // namespace wm::test
