/*
 * Hands the fruit's lifecycle and touches to _touch, which calls back through the Hooks for faces,
 * talk and signals. The start position is taken in Awake; the face parts are looked up by the
 * object's own name in Start.
 */
#include "characters/stall/stall_fruit_controller.h"

#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(StallFruitController,
                      [](auto& t) { t.field("TalkSound", &StallFruitController::TalkSound); })

void StallFruitController::Awake() {
    _touch.rememberStartPosition();
}

void StallFruitController::Start() {
    _touch.resetClickCounter();
    _face.find(gameObject().name());
}

void StallFruitController::OnEnable() {
    _touch.subscribe();
}

void StallFruitController::OnDisable() {
    _touch.unsubscribe();
}

void StallFruitController::SetSmile() {
    if (!isDestroyed()) _face.smile();
}

void StallFruitController::SetNormalFace() {
    if (!isDestroyed()) _face.normal();
}

void StallFruitController::SetCurious() {
    if (!isDestroyed()) _face.curious();
}

// A destroyed fruit finishes at once, so whoever awaits the talk is not held up.
Task<> StallFruitController::Talk() {
    if (isDestroyed()) co_return;
    co_await _touch.talk(TalkSound, kTalkVolume);
}

} // namespace wm
