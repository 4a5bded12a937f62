/*
 * Turns touches that began on this object into moves of a spring-held target body. Start finds the
 * target and notes its resting place; swipe events then drag it through Move, and the end of a
 * touch adds the push for a tap and starts the sound. Without a target, both handlers do nothing
 * further.
 */
#include "world/sky/jelly_stationary_object_controller.h"

#include "core/input/touch_inspector.h"
#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/physics/spring_joint2d.h"
#include "platform/scene/component_registry.h"

#include <algorithm>
#include <cmath>

namespace wm {

WM_REGISTER_COMPONENT(JellyStationaryObjectController, [](auto& t) {
    t.field("MaxDistance", &JellyStationaryObjectController::MaxDistance);
    t.field("BounceOnClickForce", &JellyStationaryObjectController::BounceOnClickForce);
    t.field("SoundOnSwipe", &JellyStationaryObjectController::SoundOnSwipe);
})

void JellyStationaryObjectController::OnEnable() {
    _touchSubscription = TouchInspector::OnTouch.subscribe(
        this, &JellyStationaryObjectController::TouchInspector_OnTouch);
    _swipeSubscription = TouchInspector::OnSwipeMoving.subscribe(
        this, &JellyStationaryObjectController::TouchInspector_OnSwipeMoving);
}

void JellyStationaryObjectController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    TouchInspector::OnSwipeMoving.unsubscribe(_swipeSubscription);
    _touchSubscription = _swipeSubscription = 0;
}

void JellyStationaryObjectController::Start() {
    auto* target = transform().find("Solver/SolverTarget");
    auto* body = target ? target->gameObject().getComponent<Rigidbody2D>() : nullptr;
    if (!body) {
        Log::warning("'{}': Missing solver target", gameObject().path());
        return;
    }
    _solverTargetRigidBody = Ref<Rigidbody2D>(body);
    // Gives Move a valid place to hold should the first swipe it sees already be out of range.
    _touchPosition = body->position();
    if (auto* spring = target->gameObject().getComponent<SpringJoint2D>()) {
        // Pins the spring's far end where the target rests now.
        spring->setAutoConfigureConnectedAnchor(true);
        spring->setAutoConfigureConnectedAnchor(false);
    }
}

// Looks at where the touch started, so a drag that leaves the object still counts as its own.
bool JellyStationaryObjectController::BeganOnMe(const TouchInfo& touchInfo) const {
    auto& ids = touchInfo.StartInstancesIds;
    return std::find(ids.begin(), ids.end(), transform().instanceId()) != ids.end();
}

void JellyStationaryObjectController::TouchInspector_OnSwipeMoving(TouchInfo& touchInfo) {
    if (touchInfo.Phase != TouchPhase::Began && touchInfo.Phase != TouchPhase::Moved) return;
    if (BeganOnMe(touchInfo)) Move(touchInfo);
}

void JellyStationaryObjectController::Move(TouchInfo& touchInfo) {
    auto target = _solverTargetRigidBody.lock();
    if (!target) return;
    Vec2 w = touchInfo.EndPositionWorldPoint();
    // The reach is measured on the screen, while the target moves in world units. With MaxDistance
    // at 100, a finger 99 pixels from its start is followed; from 100 on the target stays at the
    // last accepted place.
    float pixels = Vec2::distance(touchInfo.StartPosition.xy(), touchInfo.EndPosition.xy());
    if (pixels < MaxDistance && std::isfinite(w.x) && std::isfinite(w.y)) _touchPosition = w;
    // Sent even when the finger is out of range, since the spring would otherwise draw the target
    // back during the drag.
    target->movePosition(_touchPosition);
}

void JellyStationaryObjectController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.Phase != TouchPhase::Ended || !BeganOnMe(touchInfo)) return;
    auto target = _solverTargetRigidBody.lock();
    if (!target) return;
    if (!touchInfo.IsSwipe) target->addForce({BounceOnClickForce, 0});
    // A sound still playing is never doubled.
    if (_soundRemembered && !_soundTask.isCompleted()) return;
    _soundRemembered = true;
    _soundTask = PlaySwipeSound();
}

// Wraps the sound in a task of its own, whose completion tells the touch handler that the next one
// may start.
Task<> JellyStationaryObjectController::PlaySwipeSound() {
    co_await _soundManager.PlayOnce(SoundOnSwipe, destroyCancellationToken(), 1);
}

} // namespace wm
