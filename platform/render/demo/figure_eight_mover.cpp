/*
 * Adds up frame time and sets the object's position from sines of it, with two vertical swings for
 * each horizontal one.
 */
#include "platform/render/demo/figure_eight_mover.h"

#include "platform/objects/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"

#include <cmath>

namespace wm {

WM_REGISTER_COMPONENT(FigureEightMover, [](auto& t) {
    t.field("center", &FigureEightMover::center);
    t.field("radius", &FigureEightMover::radius);
    t.field("period", &FigureEightMover::period);
})

void FigureEightMover::Update() {
    elapsed_ += Runtime::current().clock().deltaTime();
    // The floor of 0.1 keeps a zero or negative period from breaking the division.
    float a = 2 * kPi * elapsed_ / std::max(0.1f, period);
    float z = transform().position().z;
    transform().setPosition(
        {center.x + radius.x * std::sin(a), center.y + radius.y * std::sin(2 * a), z});
}

} // namespace wm
