/*
 * Turns taps and collisions into a fall, counts the ground contacts that follow, and undoes it all
 * on request. Whether the fruit has fallen is asked of its falling component each time, so no
 * second copy of that state is kept here. ChangeSpriteToNext() closes the cycle: it restores the
 * starting pose and the bounce count, ready for another fall.
 */
#include "world/trees/falling_fruit_controller.h"

#include "core/input/touch_inspector.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(FallingFruitController, [](auto& t) {
    t.field("FallingSound", &FallingFruitController::FallingSound);
    t.field("BounceSound", &FallingFruitController::BounceSound);
    t.field("GroundObjectName", &FallingFruitController::GroundObjectName);
})

void FallingFruitController::Start() {
    fetchParts();
    // Taken while the fruit still hangs; each return to the branch uses this point.
    _startPosition = transform().position();
}

void FallingFruitController::fetchParts() {
    _fallingDownPhisics = gameObject().getComponent<FallingDownPhisics>();
    _changableSprite = gameObject().getComponent<ChangableSprite>();
    _rigidBody = gameObject().getComponent<Rigidbody2D>();
}

void FallingFruitController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &FallingFruitController::TouchInspector_OnTouch);
}

void FallingFruitController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

// A fruit without the falling component counts as still hanging.
bool FallingFruitController::Fallen() const {
    auto physics = _fallingDownPhisics.lock();
    return physics && physics->Fallen();
}

void FallingFruitController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.WasOnlyClicked(transform()) && !Fallen()) fallDown();
}

void FallingFruitController::fallDown() {
    auto physics = _fallingDownPhisics.lock();
    if (!physics) return;
    _soundManager.PlayOnce(FallingSound, destroyCancellationToken()).Forget();
    physics->FallDown();
}

void FallingFruitController::OnCollisionEnter2D(Collision2D& collision) {
    GameObject& other = collision.gameObject();
    // A falling fruit knocks the ones it hits off their branch.
    if (!Fallen() && other.getComponent<FallingFruitController>()) fallDown();
    bounce(other);
}

// Ground set up as a trigger sounds the same as solid ground, since both callbacks end in
// bounce().
void FallingFruitController::OnTriggerEnter2D(Collider2D& other) {
    bounce(other.gameObject());
}

void FallingFruitController::bounce(const GameObject& other) {
    // Counts 0 to 7 pass, so one fall makes at most eight bounce sounds.
    if (other.name() != GroundObjectName || !Fallen() || _bounced > 7) return;
    // The zero case avoids a division by zero. Volumes run 1, 1, 1/2, 1/3 and so on down to 1/7.
    float volume = _bounced == 0 ? 1.0f : 1.0f / float(_bounced);
    _soundManager.PlayOnce(BounceSound, destroyCancellationToken(), volume).Forget();
    ++_bounced;
}

void FallingFruitController::ChangeSpriteToNext() {
    if (!_rigidBody) fetchParts();
    if (auto body = _rigidBody.lock()) {
        body->setPosition(_startPosition.xy());
        body->setRotation(0);
        // Without clearing both speeds the fruit would carry the motion of its last fall back to
        // the branch.
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
    }
    transform().setPosition(_startPosition);
    transform().setRotation(0);
    if (auto physics = _fallingDownPhisics.lock()) physics->StopFalling();
    if (auto sprite = _changableSprite.lock()) sprite->ChangeSpriteToNext();
    // Gives the next fall its full set of sounds again.
    _bounced = 0;
}

} // namespace wm
