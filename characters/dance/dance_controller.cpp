/*
 * Starts the dance of the whole stage and picks single dancers, taking both from the Dancers list.
 */
#include "characters/dance/dance_controller.h"

#include "characters/animal_controller.h"
#include "characters/dance/dancers.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(DanceController,
                      [](auto& t) { t.method("StartDancing", &DanceController::StartDancing); })

void DanceController::StartDancing() {
    // Tagged objects without an AnimalController are skipped; no dance is awaited, so one does not
    // hold up the next.
    for (GameObject* dancer : Dancers::active())
        if (auto* animal = dancer->getComponent<AnimalController>()) animal->Dance().Forget();
}

GameObject* DanceController::GetRandomDancer() const {
    return Dancers::random();
}

} // namespace wm
