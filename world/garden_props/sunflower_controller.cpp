/*
 * Answers a touch-down with sparkles and a sound. The touch handler filters by phase, hit object
 * and the _animationOnClickIsOn flag, then starts react, which holds the flag until the sound's
 * task has finished.
 */
#include "world/garden_props/sunflower_controller.h"

#include "core/input/hit_list.h"
#include "core/input/touch_inspector.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(SunflowerController,
                      [](auto& t) { t.field("SoundOnClick", &SunflowerController::SoundOnClick); })

void SunflowerController::Start() {
    _particleSystem = gameObject().getComponent<ParticleSystem>();
}

void SunflowerController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &SunflowerController::TouchInspector_OnTouch);
}

void SunflowerController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

void SunflowerController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.Phase != TouchPhase::Began || _animationOnClickIsOn) return;
    if (!hitListHas(touchInfo.StartInstancesIds, transform())) return;
    react().Forget();
}

Task<> SunflowerController::react() {
    _animationOnClickIsOn = true;
    if (auto sparkles = _particleSystem.lock()) sparkles->play();
    // The sparkles have no timer of their own: this wait sets how long they run.
    co_await _soundManager.PlayOnce(SoundOnClick, destroyCancellationToken());
    // Locked afresh because the particle system or this component may have been destroyed during
    // the wait.
    if (auto sparkles = _particleSystem.lock(); sparkles && !isDestroyed()) sparkles->stop();
    _animationOnClickIsOn = false;
}

} // namespace wm
