/*
 * Lets a touch start one reaction, a coroutine that plays animation states, sounds and timed
 * movements one after the other. While it runs, _animationOn keeps further touches out, so two
 * reactions never compete for the body and the animator. Movements are made by setting a velocity
 * and waiting; the step that follows must change or clear it. The walking direction outlives a
 * reaction and is turned by the trigger.
 */
#include "world/creatures/small_bird_controller.h"

#include "core/helpers/fiber_helper.h"
#include "core/input/hit_list.h"
#include "core/input/touch_inspector.h"
#include "platform/core/random.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(SmallBirdController, [](auto& t) {
    t.field("WalkSound", &SmallBirdController::WalkSound);
    t.field("FlySound", &SmallBirdController::FlySound);
    t.field("TweetSound", &SmallBirdController::TweetSound);
})

void SmallBirdController::Start() {
    // The animator sits on the child "birdBody", whereas the rigid body is on the bird itself, so
    // the whole object moves. Without that child the bird still moves and sounds, as play then
    // does nothing.
    if (auto* body = transform().find("birdBody"))
        _animator = body->gameObject().getComponent<Animator>();
    _rigidbody = gameObject().getComponent<Rigidbody2D>();
}

void SmallBirdController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &SmallBirdController::TouchInspector_OnTouch);
    _swipeSubscription = TouchInspector::OnSwipeMoving.subscribe(
        this, &SmallBirdController::TouchInspector_OnSwipeMoving);
}

void SmallBirdController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    TouchInspector::OnSwipeMoving.unsubscribe(_swipeSubscription);
    _touchSubscription = _swipeSubscription = 0;
}

void SmallBirdController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    // Reacts on touch-down, without waiting for the finger to lift.
    if (touchInfo.IsSwipe || touchInfo.Phase != TouchPhase::Began || _animationOn) return;
    if (!hitListHas(touchInfo.StartInstancesIds, transform())) return;
    react().Forget();
}

void SmallBirdController::OnTriggerEnter2D(Collider2D& other) {
    if (other.gameObject().name() == "SmallBirdColiders") ChangeDirection();
}

Task<> SmallBirdController::react() {
    // Set before the first wait, so that a second touch cannot slip in while the reaction is under
    // way.
    _animationOn = true;
    if (Random::range(0, 100) % 2 == 1) {
        co_await fly();
    } else {
        co_await standUp();
        co_await walk();
        co_await sitDown();
    }
    _animationOn = false;
    play("Empty");
}

Task<> SmallBirdController::standUp() {
    play("StandingUp");
    co_await FiberHelper::DelaySmart(500, destroyCancellationToken());
}

Task<> SmallBirdController::sitDown() {
    play("SittingDown");
    co_await FiberHelper::DelaySmart(500, destroyCancellationToken());
}

Task<> SmallBirdController::walk() {
    play("Walking");
    _soundManager.PlayOnce(TweetSound, destroyCancellationToken(), 0.3f).Forget();
    for (int i = 0; i < 4 && !isDestroyed(); ++i) {
        _soundManager.PlayOnce(WalkSound, destroyCancellationToken(), 0.7f).Forget();
        // The direction is read again for each of the four steps, so a trigger met on the way
        // turns the bird from the next step on. One step at 0.4 for 1 s covers 0.4 units, a full
        // walk in one direction 1.6.
        co_await moveFor({_walkleft ? -0.4f : 0.4f, 0}, 1000);
    }
    // moveFor leaves its velocity set, so without this the bird would slide on while sitting down.
    setVelocity({0, 0});
}

Task<> SmallBirdController::fly() {
    _soundManager.PlayOnce(FlySound, destroyCancellationToken(), 0.7f).Forget();
    play("Flying");
    // Up at 1 for 0.6 s, a short hover, then down at 1.5 for 0.4 s: both ways are 0.6 units, so
    // the bird lands where it took off. A change to one speed or time needs a matching change on
    // the other side.
    co_await moveFor({0, 1}, 600);
    co_await moveFor({0, 0}, 150);
    co_await moveFor({0, -1.5f}, 400);
    setVelocity({0, 0});
    play("Empty");
}

// Does not stop the body at the end, which lets movements follow each other without a halt between
// them.
Task<> SmallBirdController::moveFor(Vec2 velocity, int milliseconds) {
    setVelocity(velocity);
    co_await FiberHelper::DelaySmart(milliseconds, destroyCancellationToken());
}

void SmallBirdController::play(const char* state) {
    if (auto a = _animator.lock(); a && !isDestroyed()) a->Play(state);
}

// Checked at each call because the coroutines may go on after a wait during which the bird was
// destroyed.
void SmallBirdController::setVelocity(Vec2 v) {
    if (auto body = _rigidbody.lock(); body && !isDestroyed()) body->setVelocity(v);
}

} // namespace wm
