/*
 * Plays the same clip from Start and from a tap, and on a tap also asks the RandomMovement on its
 * object to go faster. Taps arrive through a TouchInspector subscription that lasts from OnEnable
 * to OnDisable.
 */
#include "world/dispatchers/flying_object_controller.h"

#include "core/helpers/random_movement.h"
#include "core/input/hit_list.h"
#include "core/input/touch_inspector.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(FlyingObjectController,
                      [](auto& t) { t.field("Sound", &FlyingObjectController::Sound); })

void FlyingObjectController::Start() {
    _soundManager.PlayOnce(Sound, destroyCancellationToken()).Forget();
}

void FlyingObjectController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &FlyingObjectController::TouchInspector_OnTouch);
}

void FlyingObjectController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

void FlyingObjectController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    // Acts on release, and the hit list is the one from the start of the touch, so the object may
    // have flown on from under the finger by then.
    if (touchInfo.IsSwipe || touchInfo.Phase != TouchPhase::Ended) return;
    if (!hitListHas(touchInfo.StartInstancesIds, transform())) return;
    _soundManager.PlayOnce(Sound, destroyCancellationToken()).Forget();
    // The movement is optional: without it a tap only sounds.
    if (auto* movement = gameObject().getComponent<RandomMovement>()) movement->MoveFaster();
}

} // namespace wm
