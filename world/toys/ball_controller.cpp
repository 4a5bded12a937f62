/*
 * Gives the ball a push up, a push sideways and a spin for each tap that WasOnlyClicked accepts,
 * and plays its sound. Touches arrive through a subscription held while the component is enabled.
 */
#include "world/toys/ball_controller.h"

#include "core/input/touch_inspector.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(BallController, [](auto& t) {
    t.field("Force", &BallController::Force);
    t.field("Torque", &BallController::Torque);
    t.field("MainSound", &BallController::MainSound);
})

void BallController::Start() {
    _rigidBody2d = gameObject().getComponent<Rigidbody2D>();
}

void BallController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &BallController::TouchInspector_OnTouch);
}

void BallController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

void BallController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (!touchInfo.WasOnlyClicked(transform())) return;
    auto body = _rigidBody2d.lock();
    // Start may not have run yet, or may have found no body, so look again at the tap.
    if (!body) body = Ref<Rigidbody2D>(gameObject().getComponent<Rigidbody2D>()).lock();
    if (body) {
        // With Force 10 the push is 100 up and 10 aside: to the left at x = 2, to the right at x =
        // 0 or below.
        body->addForce({0, Force * 10}, ForceMode2D::Force);
        // Back towards the middle, so the ball stays in the scene.
        body->addForce({transform().position().x > 0 ? -Force : Force, 0}, ForceMode2D::Force);
        body->addTorque(Torque, ForceMode2D::Force);
    }
    _soundManager.PlayOnce(MainSound, destroyCancellationToken(), 1).Forget();
}

} // namespace wm
