#include "platform/camera/camera.h"

#include "platform/core/application.h"
#include "platform/objects/game_object.h"
#include "platform/objects/world.h"
#include "platform/scene/component_registry.h"

#include <vector>

namespace wm {

WM_REGISTER_COMPONENT(Camera, [](auto& t) {
    t.field("orthographicSize", &Camera::orthographicSize);
    t.field("backgroundColor", &Camera::backgroundColor);
})

namespace {

// Cameras between OnEnable and OnDisable. main() runs many times a frame; walking every object
// each time cost more than some of the components asking.
struct EnabledCamera {
    Camera* camera;
    World* world; // the world current when it was enabled
};

std::vector<EnabledCamera>& enabledCameras() {
    static std::vector<EnabledCamera> cameras;
    return cameras;
}

void forget(Camera* camera) {
    std::erase_if(enabledCameras(), [&](const EnabledCamera& e) { return e.camera == camera; });
}

// The full rule: the tagged camera, else the first in object order.
Camera* scanForMain(World& world) {
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    world.forEachObject([&](GameObject& o) {
        if (tagged) return;
        for (auto* c : o.getComponents<Camera>()) {
            if (!c->isActiveAndEnabled()) continue;
            if (o.compareTag("MainCamera")) tagged = c;
            if (!first) first = c;
        }
    });
    return tagged ? tagged : first;
}

} // namespace

Camera* Camera::main() {
    auto* world = World::tryCurrent();
    if (!world) return nullptr;
    // With one camera the order rules cannot matter; anything else takes the full walk.
    auto& cameras = enabledCameras();
    if (cameras.size() == 1 && cameras.front().world == world &&
        cameras.front().camera->isActiveAndEnabled())
        return cameras.front().camera;
    return scanForMain(*world);
}

void Camera::OnEnable() {
    forget(this);
    enabledCameras().push_back({this, World::tryCurrent()});
}

void Camera::OnDisable() {
    forget(this);
}

Camera::~Camera() {
    forget(this);
}

float Camera::aspect() const {
    return float(Application::screenWidth()) / float(std::max(1, Application::screenHeight()));
}

Vec2 Camera::position() const {
    return transform().position().xy();
}

Rect Camera::viewRect() const {
    Vec2 half{halfWidth(), orthographicSize};
    return {position() - half, position() + half};
}

float Camera::pixelsPerUnit() const {
    // With a height of 720 pixels and a size of 5, this is 720 / 10 = 72 pixels per unit.
    return float(Application::screenHeight()) / (2.0f * std::max(1e-4f, orthographicSize));
}

Vec2 Camera::viewportToWorldPoint(Vec2 v) const {
    Rect r = viewRect();
    // The interpolation is not clamped, so a viewport position outside 0..1 gives a point beyond
    // the view.
    return {lerp(r.min.x, r.max.x, v.x), lerp(r.min.y, r.max.y, v.y)};
}

Vec2 Camera::worldToViewportPoint(Vec2 w) const {
    Rect r = viewRect();
    Vec2 s = r.size();
    // The floor avoids a division by zero when the view has no width or height.
    return {(w.x - r.min.x) / std::max(1e-6f, s.x), (w.y - r.min.y) / std::max(1e-6f, s.y)};
}

Vec2 Camera::screenToWorldPoint(Vec2 px) const {
    return viewportToWorldPoint({px.x / float(std::max(1, Application::screenWidth())),
                                 px.y / float(std::max(1, Application::screenHeight()))});
}

Vec2 Camera::worldToScreenPoint(Vec2 w) const {
    Vec2 v = worldToViewportPoint(w);
    return {v.x * float(Application::screenWidth()), v.y * float(Application::screenHeight())};
}

} // namespace wm
