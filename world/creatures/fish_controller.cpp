/*
 * Moves a fish through its physics body and lets it react to pond edges and taps. Start gives it a
 * velocity, which then changes only when a trigger callback turns it at an edge. Taps arrive
 * through a subscription held while the component is enabled, and start a coroutine that ties the
 * bubbles to the length of the sound. Components are held as Refs and locked at each use, so a
 * missing one just skips its part.
 */
#include "world/creatures/fish_controller.h"

#include "core/input/hit_list.h"
#include "core/input/touch_inspector.h"
#include "platform/core/random.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(FishController,
                      [](auto& t) { t.field("SoundOnClick", &FishController::SoundOnClick); })

void FishController::Start() {
    _rigidBody = gameObject().getComponent<Rigidbody2D>();
    _spriteRenderer = gameObject().getComponent<SpriteRenderer>();
    _particleSystem = gameObject().getComponent<ParticleSystem>();
    // Sets off leftwards at speed 1 with a random vertical drift within -0.5 to 0.5.
    if (auto body = _rigidBody.lock())
        body->setVelocity({-1, float(Random::range(-100, 100)) / 200.0f});
    // A fish starting left of x = 0 is turned to swim right, towards the middle.
    if (transform().position().x < 0) ChangeDirection();
}

void FishController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &FishController::TouchInspector_OnTouch);
}

void FishController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

// Undoes any rotation the body has picked up, keeping the fish level.
void FishController::Update() {
    if (auto body = _rigidBody.lock()) body->setRotation(0);
}

// Mirrors velocity, sprite and bubbles together. The flip is toggled, not derived from the
// velocity, so reversing v.x elsewhere would leave the fish swimming backwards.
void FishController::ChangeDirection() {
    if (auto body = _rigidBody.lock()) {
        Vec2 v = body->velocity();
        body->setVelocity({-v.x, v.y});
    }
    if (auto sprite = _spriteRenderer.lock()) sprite->flipX = !sprite->flipX;
    // The bubbles come from the mouth on the new side.
    if (auto bubbles = _particleSystem.lock())
        bubbles->shapePosition = {-bubbles->shapePosition.x, 0, 0};
}

void FishController::OnTriggerEnter2D(Collider2D& other) {
    const std::string& name = other.gameObject().name();
    auto body = _rigidBody.lock();
    if (!body) return;
    // A fish made on an edge meets it while already swimming away; turning then would send it
    // through the edge and out of its pond for good.
    Vec2 toEdge = other.bounds().center() - transform().position().xy();
    // A positive product means the fish is heading for the edge. With v.y 0.3 and the edge's
    // centre 2 above, 0.6 > 0 turns v.y to -0.3; a second contact then gives -0.6 and changes
    // nothing.
    Vec2 v = body->velocity();
    if (name.starts_with("WaterColliderHor")) {
        if (v.y * toEdge.y > 0) body->setVelocity({v.x, -v.y});
    } else if (name.starts_with("WaterColliderVer")) {
        if (v.x * toEdge.x > 0) ChangeDirection();
    }
}

// Reacts when the finger lifts, provided the touch was no swipe and began on this fish.
void FishController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.IsSwipe || touchInfo.Phase != TouchPhase::Ended) return;
    if (!hitListHas(touchInfo.StartInstancesIds, transform())) return;
    talk().Forget();
}

Task<> FishController::talk() {
    // The flag stays set across the wait below, so taps during the sound are ignored.
    if (_talkIsOn) co_return;
    _talkIsOn = true;
    if (auto bubbles = _particleSystem.lock()) bubbles->play();
    co_await _soundManager.PlayOnce(SoundOnClick, destroyCancellationToken());
    // Locked afresh because the fish may have been destroyed while the sound played.
    if (auto bubbles = _particleSystem.lock(); bubbles && !isDestroyed()) bubbles->stop();
    _talkIsOn = false;
}

} // namespace wm
