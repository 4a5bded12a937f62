/*
 * Fixes a circle centre and a side at start, then turns the object's position and its own rotation
 * about that centre by one shared angle per frame.
 */
#include "world/toys/rocket_controller.h"

#include "platform/core/random.h"
#include "platform/objects/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(RocketController, [](auto& t) {
    t.field("Velocity", &RocketController::Velocity);
    t.field("RandomDirection", &RocketController::RandomDirection);
    t.field("Radius", &RocketController::Radius);
})

void RocketController::Start() {
    _radiusFactor = 1;
    if (RandomDirection) _radiusFactor = Random::range(0, 100) % 2 == 1 ? 1 : -1;
    // The side also signs the turn in Update, so the first vertical direction is the same on
    // either side.
    _point = {transform().position().x + Radius * float(_radiusFactor), 0, 0};
}

void RocketController::Update() {
    // At -10 degrees per second, a 0.02 s frame turns -0.2 degrees.
    float degrees = Velocity * Runtime::current().clock().deltaTime() * float(_radiusFactor);
    Vec3 p = transform().position();
    Vec2 around = rotateDegrees(p.xy() - _point.xy(), degrees) + _point.xy();
    transform().setPosition({around, p.z});
    transform().rotate(degrees);
}

} // namespace wm
