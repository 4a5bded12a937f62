/*
 * Keeps the worm's body and animator in step: Move pairs a leftward velocity with the "Main"
 * state, Stop pairs zero velocity with "Empty". Start looks up both components before it calls
 * Move, which needs them. While the component is enabled, touches pass a filter to OnClick, which
 * plays a sound and calls ChangeDirection.
 */
#include "world/creatures/worm_controller.h"

#include "core/helpers/destroyable.h"
#include "core/input/hit_list.h"
#include "core/input/touch_inspector.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(WormController, [](auto& t) { describeWormFields(t); })

void WormController::Start() {
    _rigidBody = gameObject().getComponent<Rigidbody2D>();
    _animator = gameObject().getComponentInChildren<Animator>();
    _soundManager.PlayOnce(PopSound, destroyCancellationToken()).Forget();
    Move();
}

void WormController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &WormController::TouchInspector_OnTouch);
}

void WormController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

void WormController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    // Reacts to the press, not the release.
    if (touchInfo.IsSwipe || touchInfo.Phase != TouchPhase::Began) return;
    if (!hitListHas(touchInfo.StartInstancesIds, transform())) return;
    OnClick();
}

void WormController::OnClick() {
    _soundManager.PlayOnce(OnClickSound, destroyCancellationToken()).Forget();
    ChangeDirection();
}

void WormController::Move() {
    setVelocity({-VelocityLeft, 0});
    play("Main");
}

void WormController::Stop() {
    setVelocity({0, 0});
    play("Empty");
}

void WormController::ChangeDirection() {
    // Velocity and horizontal scale flip together so that the worm faces its way: {-0.5, 0}
    // becomes {0.5, 0} and scale {1, 1} becomes {-1, 1}. A second touch restores both.
    setVelocity(velocity() * -1);
    Vec2 s = transform().localScale();
    transform().setLocalScale({-s.x, s.y});
}

void WormController::OnBecameInvisible() {
    // An object without a Destroyable is left in place.
    if (auto* destroyable = gameObject().getComponent<Destroyable>())
        destroyable->Destroy().Forget();
}

void WormController::play(const char* state) {
    if (auto a = _animator.lock(); a && !isDestroyed()) a->Play(state);
}

Vec2 WormController::velocity() const {
    auto body = _rigidBody.lock();
    return body ? body->velocity() : Vec2{};
}

void WormController::setVelocity(Vec2 v) {
    if (auto body = _rigidBody.lock(); body && !isDestroyed()) body->setVelocity(v);
}

} // namespace wm
