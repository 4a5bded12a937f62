/*
 * Drives the wheels at Speed until a tap interrupts them. The optional _stopTimerInSec links the
 * steps: a stopping tap sets it, Update counts it down, and StartEngine clears it and restores the
 * speed after a short delay. A stop leaves Speed itself alone, so the direction is kept for the
 * restart.
 */
#include "world/vehicles/vehicle_controller.h"

#include "core/helpers/fiber_helper.h"
#include "core/input/touch_inspector.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"
#include "world/vehicles/wheel_motor.h"

#include <algorithm>

namespace wm {

WM_REGISTER_COMPONENT(VehicleController, [](auto& t) {
    t.field("BeepSound", &VehicleController::BeepSound);
    t.field("StartEngineSound", &VehicleController::StartEngineSound);
    t.field("Speed", &VehicleController::Speed);
    t.field("Tires", &VehicleController::Tires);
    t.field("PlaySoundOnEnter", &VehicleController::PlaySoundOnEnter);
    t.field("DoNotStopOnClick", &VehicleController::DoNotStopOnClick);
})

void VehicleController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &VehicleController::TouchInspector_OnTouch);
}

void VehicleController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

void VehicleController::Start() {
    SetSpeed(Speed);
}

// Zero leaves the motors on with a target of 0, so the wheels are braked instead of rolling on.
void VehicleController::SetSpeed(float speed) {
    _currentSpeed = speed;
    WheelMotor::apply(Tires, speed);
}

void VehicleController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.Phase != TouchPhase::Ended || touchInfo.IsSwipe) return;
    const auto& hits = touchInfo.EndInstancesIds;
    if (std::find(hits.begin(), hits.end(), transform().instanceId()) == hits.end()) return;
    if (DoNotStopOnClick)
        PlayBeepSound().Forget();
    else
        StopEngineAndBeep();
}

void VehicleController::StopEngineAndBeep() {
    SetSpeed(0);
    PlayBeepSound().Forget();
    // Each stop sets the full time again: a tap with 4 seconds left puts the wait back to 10.
    _stopTimerInSec = kStopSeconds;
}

void VehicleController::Update() {
    if (!_stopTimerInSec) return;
    *_stopTimerInSec -= Runtime::current().clock().deltaTime();
    if (*_stopTimerInSec < 0) StartEngine().Forget();
}

Task<> VehicleController::StartEngine() {
    // Cleared before the delay for two reasons: Update would otherwise call this again on the next
    // frame, and a timer found set after the delay must come from a newer stop.
    _stopTimerInSec.reset();
    _soundManager.PlayOnce(StartEngineSound, destroyCancellationToken(), 0.1f).Forget();
    co_await FiberHelper::DelaySmart(500, destroyCancellationToken());
    // A tap while the engine was starting stopped the vehicle again: it waits for that timer.
    if (isDestroyed() || _stopTimerInSec) co_return;
    SetSpeed(Speed);
}

Task<> VehicleController::PlayBeepSound() {
    co_await _soundManager.PlayOnce(BeepSound, destroyCancellationToken(), 1);
}

void VehicleController::OnBecameVisible() {
    if (PlaySoundOnEnter) PlayBeepSound().Forget();
}

} // namespace wm
