/*
 * Ties the window animal's lifecycle to its touch handler and face: the start position is
 * remembered on waking, the face parts are found by object name at start, and touches are
 * subscribed between enabling and disabling.
 */
#include "characters/farm_house/farm_house_animal_controller.h"

#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(FarmHouseAnimalController,
                      [](auto& t) { t.field("TalkSound", &FarmHouseAnimalController::TalkSound); })

void FarmHouseAnimalController::Awake() {
    _touch.rememberStartPosition();
}

void FarmHouseAnimalController::Start() {
    _face.find(gameObject().name());
}

void FarmHouseAnimalController::OnEnable() {
    _touch.subscribe();
}

void FarmHouseAnimalController::OnDisable() {
    _touch.unsubscribe();
}

Task<> FarmHouseAnimalController::Talk() {
    co_await _touch.talk(TalkSound, 1);
}

} // namespace wm
