/*
 * Gives the object's body one launch velocity at start, from which physics carries it on.
 */
#include "world/toys/kite_controller.h"

#include "platform/core/random.h"
#include "platform/objects/game_object.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(KiteController,
                      [](auto& t) { t.field("Strength", &KiteController::Strength); })

void KiteController::Start() {
    // The sign is flipped on use, so a draw of -5 gives 0.05 to the right.
    int n = Random::range(-20, 0);
    if (auto* body = gameObject().getComponent<Rigidbody2D>())
        body->setVelocity({-float(n) / 100.0f, Strength});
}

} // namespace wm
