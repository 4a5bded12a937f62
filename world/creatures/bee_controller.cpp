/*
 * Sets the flip afresh in each update from the current rotation, so nothing has to be remembered
 * between frames.
 */
#include "world/creatures/bee_controller.h"

#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

#include <cmath>

namespace wm {

WM_REGISTER_COMPONENT_NO_FIELDS(BeeController)

bool BeeController::flippedAt(float degrees) {
    float z = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input: -100 stays -100 and becomes 260 here, which counts as
    // flipped.
    if (z < 0) z += 360;
    return z >= 90 && z < 270;
}

void BeeController::Start() {
    _spriteRenderer = gameObject().getComponentInChildren<SpriteRenderer>();
}

void BeeController::Update() {
    if (auto sprite = _spriteRenderer.lock()) sprite->flipY = flippedAt(transform().rotation());
}

} // namespace wm
