/*
 * Keeps the chick walking and interrupts it with one action at a time, either drawn at random by a
 * timer or started by a touch. Jump, Eat and Blink remember the velocity, change it, wait, and put
 * it back, so they must not overlap: a second one would remember the changed value and restore
 * that. The flags behind busy() guard this, and Update, idleAction and the touch handler check
 * them before they start anything.
 */
#include "world/creatures/small_chick_controller.h"

#include "core/helpers/fiber_helper.h"
#include "core/input/hit_list.h"
#include "core/input/touch_inspector.h"
#include "platform/core/random.h"
#include "platform/objects/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(SmallChickController, [](auto& t) {
    t.field("MainSound", &SmallChickController::MainSound);
    t.field("VelocityLeft", &SmallChickController::VelocityLeft);
})

float SmallChickController::drawTimer() {
    return float(Random::range(2, 6));
}

void SmallChickController::Start() {
    _rigidBody = gameObject().getComponent<Rigidbody2D>();
    _animator = gameObject().getComponentInChildren<Animator>();
    _sprite = gameObject().getComponentInChildren<SpriteRenderer>();
    // The timer is drawn first so that the chick walks a while before its first action; with the
    // initial 0 it would act in the first update.
    _timerToDoActionInSec = drawTimer();
    Move();
}

void SmallChickController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &SmallChickController::TouchInspector_OnTouch);
}

void SmallChickController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

void SmallChickController::Update() {
    // The countdown stands still during an action, so the drawn time is the pause between two
    // actions and not the time from start to start.
    if (busy()) return;
    _timerToDoActionInSec -= Runtime::current().clock().deltaTime();
    if (_timerToDoActionInSec > 0) return;
    idleAction().Forget();
    // The action may still be running here; the new time begins to run once it is over.
    _timerToDoActionInSec = drawTimer();
}

Task<> SmallChickController::idleAction() {
    if (busy()) co_return;
    _isRunning = true;
    // The draws 3, 4 and 5 all reach the default, so turning back is as likely as the other three
    // actions together.
    switch (Random::range(0, 6)) {
    case 0:
        co_await Eat();
        break;
    case 1:
        co_await Jump();
        break;
    case 2:
        co_await Blink();
        break;
    default:
        co_await ChangeDirection();
        break;
    }
    _isRunning = false;
}

void SmallChickController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.IsSwipe || touchInfo.Phase != TouchPhase::Began) return;
    if (!hitListHas(touchInfo.StartInstancesIds, transform())) return;
    // An idle action may have set the velocity to 0 or less than usual, so the touch only makes a
    // sound and leaves the movement alone.
    if (_isRunning) {
        _soundManager.PlayOnce(MainSound, destroyCancellationToken()).Forget();
        return;
    }
    if (_isOnClickRunning) return; // one hop at a time
    onClick().Forget();
}

Task<> SmallChickController::onClick() {
    // Set before Jump so that Update cannot begin an idle action during the hop.
    _isOnClickRunning = true;
    _soundManager.PlayOnce(MainSound, destroyCancellationToken()).Forget();
    co_await Jump();
    _isOnClickRunning = false;
}

void SmallChickController::Move() {
    // VelocityLeft is a speed to the left, hence the minus: 0.5 gives a velocity of -0.5.
    setVelocity({-VelocityLeft, 0});
    play("Walk");
}

Task<> SmallChickController::ChangeDirection() {
    setVelocity(velocity() * -1);
    if (auto s = _sprite.lock()) s->flipX = !s->flipX;
    // Nothing is waited for; co_return makes this a coroutine, so that idleAction can await it
    // like the other actions.
    co_return;
}

Task<> SmallChickController::Jump() {
    // With a velocity of -0.5 the chick hops at -0.4 for 1 s and then walks on at -0.5. The sign
    // is kept, so this works in both directions.
    Vec2 remembered = velocity();
    setVelocity(remembered * 0.8f);
    play("Jump");
    co_await FiberHelper::DelaySmart(1000, destroyCancellationToken());
    play("Walk");
    setVelocity(remembered);
}

Task<> SmallChickController::Eat() {
    Vec2 remembered = velocity();
    setVelocity({0, 0});
    co_await pause("Eat", 1800);
    play("Walk");
    setVelocity(remembered);
}

Task<> SmallChickController::Blink() {
    Vec2 remembered = velocity();
    setVelocity({0, 0});
    co_await pause("Blink", 1000);
    // The chick stands for 3 s in all: 1 s blinking and 2 s in the "Empty" state before it walks
    // on.
    co_await pause("Empty", 2000);
    play("Walk");
    setVelocity(remembered);
}

Task<> SmallChickController::pause(const char* state, int milliseconds) {
    play(state);
    co_await FiberHelper::DelaySmart(milliseconds, destroyCancellationToken());
}

void SmallChickController::play(const char* state) {
    if (auto a = _animator.lock(); a && !isDestroyed()) a->Play(state);
}

// Without a body the velocity reads as zero, so callers need no check of their own.
Vec2 SmallChickController::velocity() const {
    auto body = _rigidBody.lock();
    return body ? body->velocity() : Vec2{};
}

void SmallChickController::setVelocity(Vec2 v) {
    if (auto body = _rigidBody.lock(); body && !isDestroyed()) body->setVelocity(v);
}

} // namespace wm
