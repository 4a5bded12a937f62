#pragma once
// Scenes for physics and touch tests: a main camera at the origin that shows 10 units of height
// on the harness' 1280x720 screen (72 pixels a unit, world (0, 0) at pixel (640, 360)).

#include "harness/scene_fixture.h"
#include "platform/physics/physics_world.h"

#include <string>
#include <vector>

namespace wm::test {

inline constexpr float kPixelsPerUnit = 72;

inline Vec2 toScreen(Vec2 world) {
    return {640 + world.x * kPixelsPerUnit, 360 + world.y * kPixelsPerUnit};
}

inline const std::string kCamera =
    R"({"name": "Main Camera", "tag": "MainCamera",
        "components": [{"type": "Camera", "orthographicSize": 5}]})";

// {"objects": [camera, objects...]}
inline std::string sceneWith(const std::vector<std::string>& objects, bool camera = true) {
    std::string s = R"({"objects": [)";
    bool first = true;
    if (camera) {
        s += kCamera;
        first = false;
    }
    for (auto& o : objects) {
        if (!first) s += ",";
        s += o;
        first = false;
    }
    return s + "]}";
}

class PhysicsFixture : public SceneFixture {
protected:
    PhysicsWorld& physics() { return *PhysicsWorld::current(); }
    // Steps of exactly one physics step each.
    void physicsSteps(int n) { step(n, 0.02); }
    template <class T>
    T* get(const std::string& path) {
        auto* o = object(path);
        return o ? o->getComponent<T>() : nullptr;
    }
};

} // namespace wm::test
