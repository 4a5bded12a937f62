/*
 * Writes the name of the object whose collider entered to the log; it keeps no state and changes
 * nothing.
 */
#include "core/helpers/collider_controller.h"

#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT_NO_FIELDS(ColliderController)

void ColliderController::OnTriggerEnter2D(Collider2D& other) {
    Log::info("x:  {}", other.gameObject().name());
}

} // namespace wm
