/*
 * Moves the moon between up and down together with the sun, and plays its tap animation. Down, Up
 * and an accepted swipe all end in HandOver, which asks the sun for the opposite move, plays its
 * own clip and changes IsUp only when both are done. _isRunning covers the hand-over and keeps
 * taps out for its length.
 */
#include "world/sun_moon/moon_controller.h"

#include "core/helpers/fiber_helper.h"
#include "core/helpers/nimbus_helper.h"
#include "core/input/touch_inspector.h"
#include "platform/animation/animator.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"
#include "world/sun_moon/day_swipe.h"
#include "world/sun_moon/sun_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(MoonController, [](auto& t) {
    t.field("OnClickSound", &MoonController::OnClickSound);
    t.field("IsUp", &MoonController::IsUp);
    t.field("OnEachSwipeChangeSun", &MoonController::OnEachSwipeChangeSun);
    t.field("ScreenHeightSwipeToChange", &MoonController::ScreenHeightSwipeToChange);
})

void MoonController::OnEnable() {
    EntityBase::OnEnable();
    _swipeSubscription =
        TouchInspector::OnSwipe.subscribe(this, &MoonController::TouchInspector_OnSwipe);
}

void MoonController::OnDisable() {
    EntityBase::OnDisable();
    TouchInspector::OnSwipe.unsubscribe(_swipeSubscription);
    _swipeSubscription = 0;
}

void MoonController::Start() {
    if (auto* sun = NimbusHelper::FindInActiveObjectByName("sun"))
        _sunController = sun->getComponent<SunController>();
}

void MoonController::SetAnimatorSpeed(float speed) {
    if (auto animator = _animator.lock()) animator->speed = speed;
}

// With OnEachSwipeChangeSun on for both bodies one swipe reaches both, but the body that is down
// ignores it: its IsUp already equals the false passed by Down.
void MoonController::TouchInspector_OnSwipe(TouchInfo& touchInfo) {
    if (DaySwipe::AsksToSet(touchInfo, transform(), OnEachSwipeChangeSun,
                            ScreenHeightSwipeToChange))
        Down().Forget();
}

Task<> MoonController::Down() {
    return HandOver(false);
}

Task<> MoonController::Up() {
    return HandOver(true);
}

Task<> MoonController::HandOver(bool rise) {
    if (_isRunning || IsRunning || IsUp == rise) co_return;
    // Set before the sun is called, because the sun calls back with the move already under way and
    // must be turned away by the test above.
    _isRunning = true;
    // A tap leaves the animator at speed 0; without this the rise or set would stay frozen.
    SetAnimatorSpeed(1);
    auto sun = _sunController.lock();
    Task<> partner = !sun ? Task<>::completed() : rise ? sun->Down() : sun->Up();
    if (auto animator = _animator.lock()) animator->Play(rise ? "Up" : "Down");
    co_await FiberHelper::DelaySmart(3000, destroyCancellationToken());
    co_await partner;
    if (isDestroyed()) co_return;
    IsUp = rise;
    _isRunning = false;
}

Task<> MoonController::MainAnimationAsync(Vec3 /*touchPoint*/) {
    if (_isRunning || !IsUp) co_return;
    SetAnimatorSpeed(1);
    Task<> sound = Task<>::completed();
    if (!isDestroyed()) {
        if (auto animator = _animator.lock()) animator->Play("Main");
        sound = _mainSoundManager.PlayOnce(OnClickSound, destroyCancellationToken(), 1);
    }
    co_await FiberHelper::DelaySmart(4500, destroyCancellationToken());
    // The freeze below comes only after both the 4.5 s and the sound task.
    co_await sound;
    // The moon holds the pose it has reached until it next rises or sets.
    if (!isDestroyed()) SetAnimatorSpeed(0);
}

} // namespace wm
