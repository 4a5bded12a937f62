/*
 * Keeps one on/off state and mirrors it in the enabled flag of a sprite renderer. Each change sets
 * LightsOn first and then calls show(), the one place that touches the renderer. Taps go through
 * Switch() and make a sound; SetLightsQuietly() takes the silent way.
 */
#include "world/vehicles/car_light_controller.h"

#include "core/input/touch_inspector.h"
#include "platform/objects/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(CarLightController, [](auto& t) {
    t.field("LightsOn", &CarLightController::LightsOn);
    t.field("TurnOnSound", &CarLightController::TurnOnSound);
})

void CarLightController::Start() {
    _spriteRenderer = gameObject().getComponent<SpriteRenderer>();
    // Applies the state the scene gave, which may already be on.
    show();
}

void CarLightController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &CarLightController::TouchInspector_OnTouch);
}

void CarLightController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

void CarLightController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.WasOnlyClicked(transform())) Switch();
}

void CarLightController::Switch() {
    if (LightsOn)
        TurnOffLights();
    else
        TurnOnLights();
}

void CarLightController::TurnOnLights() {
    LightsOn = true;
    _soundManager.PlayOnce(TurnOnSound, destroyCancellationToken(), 1).Forget();
    show();
}

void CarLightController::TurnOffLights() {
    LightsOn = false;
    _soundManager.PlayOnce(TurnOnSound, destroyCancellationToken(), 1).Forget();
    show();
}

// Works before Start() too: the renderer isn't known yet, but LightsOn is kept and Start() shows
// it.
void CarLightController::SetLightsQuietly(bool on) {
    LightsOn = on;
    show();
}

void CarLightController::show() {
    if (auto renderer = _spriteRenderer.lock()) renderer->setEnabled(LightsOn);
}

} // namespace wm
