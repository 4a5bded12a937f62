/*
 * Drives the sun: its turning rays, its tap animation and the hand-over of the sky to the moon. An
 * accepted swipe calls Down, which runs HandOver(false) here and Up on the moon; the moon's own
 * HandOver calls back into Down and is turned away. The sun comes up again through Up, which the
 * moon calls when it sets.
 */
#include "world/sun_moon/sun_controller.h"

#include "core/helpers/fiber_helper.h"
#include "core/helpers/nimbus_helper.h"
#include "core/input/touch_inspector.h"
#include "platform/animation/animator.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"
#include "world/sun_moon/day_swipe.h"
#include "world/sun_moon/moon_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(SunController, [](auto& t) {
    t.field("OnClickSound", &SunController::OnClickSound);
    t.field("IsUp", &SunController::IsUp);
    t.field("OnEachSwipeChangeSun", &SunController::OnEachSwipeChangeSun);
    t.field("ScreenHeightSwipeToChange", &SunController::ScreenHeightSwipeToChange);
    t.field("RotateSpeed", &SunController::RotateSpeed);
})

void SunController::OnEnable() {
    EntityBase::OnEnable();
    _swipeSubscription =
        TouchInspector::OnSwipe.subscribe(this, &SunController::TouchInspector_OnSwipe);
}

void SunController::OnDisable() {
    EntityBase::OnDisable();
    TouchInspector::OnSwipe.unsubscribe(_swipeSubscription);
    _swipeSubscription = 0;
}

void SunController::Start() {
    OnClickSoundVolume = 0.8f;
    if (auto* rays = transform().find("sunBackground"))
        _background = Ref<GameObject>(&rays->gameObject());
    if (auto* moon = NimbusHelper::FindInActiveObjectByName("moon"))
        _moonController = moon->getComponent<MoonController>();
}

// At 0.1 degrees a frame the rays turn 6 degrees a second at 60 frames a second, and 3 at 30.
void SunController::Update() {
    // Per frame, as the rays always turned: their speed follows the frame rate.
    if (auto rays = _background.lock()) rays->transform().rotate(RotateSpeed);
}

void SunController::TouchInspector_OnSwipe(TouchInfo& touchInfo) {
    if (DaySwipe::AsksToSet(touchInfo, transform(), OnEachSwipeChangeSun,
                            ScreenHeightSwipeToChange))
        Down().Forget();
}

Task<> SunController::Down() {
    return HandOver(false);
}

Task<> SunController::Up() {
    return HandOver(true);
}

Task<> SunController::HandOver(bool rise) {
    // A body already where it is asked to go, moving, or busy with a tap stays as it is; this is
    // also what ends the partner's call back into us.
    if (_isRunning || IsRunning || IsUp == rise) co_return;
    // From here until the end isMoving is true while IsUp keeps its old value; DayNightTint reads
    // the pair to tell which way the sky is going.
    _isRunning = true;
    auto moon = _moonController.lock();
    // Without a moon in the scene the sun makes the move alone, with a finished task in the
    // partner's place.
    Task<> partner = !moon ? Task<>::completed() : rise ? moon->Down() : moon->Up();
    if (auto animator = _animator.lock()) animator->Play(rise ? "Up" : "Down");
    co_await FiberHelper::DelaySmart(3000, destroyCancellationToken());
    co_await partner;
    // A sun destroyed during the waits leaves before its state is written.
    if (isDestroyed()) co_return;
    IsUp = rise;
    _isRunning = false;
}

Task<> SunController::MainAnimationAsync(Vec3 touchPoint) {
    if (_isRunning || !IsUp) co_return;
    co_await EntityBase::MainAnimationAsync(touchPoint);
}

} // namespace wm
