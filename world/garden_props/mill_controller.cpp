/*
 * Turns touches that began on the blades into spin and sound. A finished touch resets the body's
 * rotation, adds a torque and starts a routine that watches the angular velocity frame by frame,
 * asking millClicks when to play MillSound. Drags are passed on to the jelly controller found
 * among the parents and leave the blades' own body alone.
 */
#include "world/garden_props/mill_controller.h"

#include "core/input/hit_list.h"
#include "core/input/touch_inspector.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"
#include "platform/tasks/scheduler.h"
#include "world/sky/jelly_stationary_object_controller.h"

#include <algorithm>

namespace wm {

WM_REGISTER_COMPONENT(MillController, [](auto& t) {
    t.field("MillSound", &MillController::MillSound);
    t.field("SoundOnSwipe", &MillController::SoundOnSwipe);
    t.field("Torque", &MillController::Torque);
})

bool millClicks(float v, float last) {
    if (last == -1) return true;
    // The gap is measured from the speed at the last click, so a wheel speeding up gives a
    // negative value and stays silent. After a click at 2200, a speed of 2050 is 150 slower and
    // silent (over 160 needed), but 1950 is 250 slower and clicks (over 80 needed).
    float slowedBy = last - v;
    if (v > 4000) return slowedBy > 200;
    if (v > 2000) return slowedBy > 160;
    return slowedBy > 80;
}

void MillController::Start() {
    _rigidBody = gameObject().getComponent<Rigidbody2D>();
}

void MillController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &MillController::TouchInspector_OnTouch);
    _swipeSubscription = TouchInspector::OnSwipeMoving.subscribe(
        this, &MillController::TouchInspector_OnSwipeMoving);
}

void MillController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    TouchInspector::OnSwipeMoving.unsubscribe(_swipeSubscription);
    _touchSubscription = _swipeSubscription = 0;
}

float MillController::torqueFor(const TouchInfo& touchInfo) const {
    if (!touchInfo.IsSwipe) return float(Torque);
    // With Torque 50 on a screen 1000 wide, a path of 500 gives 500 * 50 * 10 / 1000 = 250. The
    // max keeps a width of 0 from dividing by zero.
    return touchInfo.TotalDistance() * float(Torque) * 10 /
           float(std::max(1, Application::screenWidth()));
}

void MillController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.Phase != TouchPhase::Ended) return;
    // Only where the touch began counts, so a flick may end well off the blades.
    if (!hitListHas(touchInfo.StartInstancesIds, transform())) return;
    auto body = _rigidBody.lock();
    if (!body) return;
    float torque = torqueFor(touchInfo);
    // Stopping the wheel first makes the push independent of the spin it had, so repeated taps
    // don't add up.
    body->setAngularVelocity(0);
    body->addTorque(torque);
    Log::info("AddTorgue: {}", torque);
    _soundManager.PlayOnce(SoundOnSwipe, destroyCancellationToken()).Forget();
    clickWhileSpinning().Forget();
}

void MillController::TouchInspector_OnSwipeMoving(TouchInfo& touchInfo) {
    bool dragging = touchInfo.Phase == TouchPhase::Began || touchInfo.Phase == TouchPhase::Moved;
    if (!dragging || !hitListHas(touchInfo.StartInstancesIds, transform())) return;
    // Dragging the blades bends the whole mill.
    if (auto* mast = gameObject().getComponentInParent<JellyStationaryObjectController>())
        mast->Move(touchInfo);
}

Task<> MillController::clickWhileSpinning() {
    ++_clickRoutines;
    auto token = destroyCancellationToken();
    co_await Scheduler::current().nextFrame(token);
    // For these two seconds a slow or still wheel doesn't end the routine; afterwards a speed of 1
    // or less does, and so does any backward turn.
    float timeLeft = 2;
    float lastClickSpeed = -1;
    bool clicked = false;
    while (!token.isCancellationRequested()) {
        auto body = _rigidBody.lock();
        float v = body ? body->angularVelocity() : 0;
        if (v <= 1 && timeLeft <= 0) break;
        timeLeft -= Runtime::current().clock().deltaTime();
        // The "no click yet" rule clicks once: a wheel standing still (or turning back) keeps
        // the last click speed at -1 and would otherwise click on every frame.
        bool clicks = clicked && lastClickSpeed == -1 ? false : millClicks(v, lastClickSpeed);
        if (clicks) {
            clicked = true;
            _soundManager.PlayOnce(MillSound, token).Forget();
            // Only a forward speed is remembered, as the next slow-down is measured from it.
            if (v > 0) lastClickSpeed = v;
            Log::info("Spinnnn: {}", lastClickSpeed);
        }
        co_await Scheduler::current().nextFrame(token);
    }
    --_clickRoutines;
}

} // namespace wm
