/*
 * Compares the main camera's half width with the last one used on every late update, and moves the
 * two walls only when it differs.
 */
#include "characters/screen_walls.h"

#include "platform/camera/camera.h"
#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

#include <cmath>

namespace wm {

void ScreenWalls::Start() {
    if (!transform().find("Wall Left") || !transform().find("Wall Right"))
        Log::warning("'{}': ScreenWalls needs the children 'Wall Left' and 'Wall Right'",
                     gameObject().path());
    place();
}

void ScreenWalls::LateUpdate() {
    place();
}

void ScreenWalls::place() {
    auto* camera = Camera::main();
    if (!camera) return;
    float half = camera->halfWidth();
    // The stored width starts at -1, which no real half width matches, so the first valid camera
    // places the walls.
    if (!std::isfinite(half) || std::fabs(half - _placedHalfWidth) < 1e-4f) return;
    _placedHalfWidth = half;
    float centre = camera->position().x;
    for (auto [name, side] : {std::pair{"Wall Left", -1.f}, std::pair{"Wall Right", 1.f}})
        if (auto* wall = transform().find(name)) {
            Vec3 p = wall->position();
            // With the centre at 0, a half width of 5 and an offset of 0.5, the walls stand at x
            // -5.5 and 5.5.
            wall->setPosition({centre + side * (half + EdgeOffset), p.y, p.z});
        }
}

WM_REGISTER_COMPONENT(ScreenWalls, [](auto& t) { t.field("EdgeOffset", &ScreenWalls::EdgeOffset); })

} // namespace wm
