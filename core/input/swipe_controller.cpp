/*
 * Follows a finger by listening to TouchInspector while enabled. A touch that begins on this
 * object arms the drag, swipe moves store the finger's world position and push the body there, and
 * the end of the touch disarms it. Update repeats the push between moves and blends the rotation
 * towards the latest heading.
 */
#include "core/input/swipe_controller.h"

#include "core/input/touch_inspector.h"
#include "platform/objects/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"

#include <algorithm>
#include <cmath>

namespace wm {

WM_REGISTER_COMPONENT(SwipeController, [](auto& t) {
    t.field("Offset", &SwipeController::Offset);
    t.field("RotateToMovementDirection", &SwipeController::RotateToMovementDirection);
    t.field("SwipedRigidbody", &SwipeController::SwipedRigidbody);
    t.field("AllowSwipeBreaksLessThanMs", &SwipeController::AllowSwipeBreaksLessThanMs);
})

void SwipeController::Start() {
    // A body assigned beforehand takes precedence over the object's own.
    if (!SwipedRigidbody) SwipedRigidbody = gameObject().getComponent<Rigidbody2D>();
}

void SwipeController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &SwipeController::TouchInspector_OnTouch);
    _swipeSubscription = TouchInspector::OnSwipeMoving.subscribe(
        this, &SwipeController::TouchInspector_OnSwipeMoving);
}

void SwipeController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    TouchInspector::OnSwipeMoving.unsubscribe(_swipeSubscription);
    _touchSubscription = _swipeSubscription = 0;
}

void SwipeController::moveBody() {
    if (auto body = SwipedRigidbody.lock()) body->movePosition((_position + Offset).xy());
}

void SwipeController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.Phase == TouchPhase::Began) {
        auto& ids = touchInfo.StartInstancesIds;
        _wasTouched = std::find(ids.begin(), ids.end(), transform().instanceId()) != ids.end();
        if (!_wasTouched) return;
        _position = Vec3(touchInfo.StartPositionWorldPoint(), 0);
        // Written into the shared touch record, where TouchInspector::endTouch reads it to decide
        // how long to hold back the end of a swipe.
        touchInfo.AllowSwipeBreaksLessThanMs = AllowSwipeBreaksLessThanMs;
        OnStartSwipe.raise(touchInfo);
    } else if (touchInfo.Phase == TouchPhase::Ended && _wasTouched) {
        // Reached after a plain tap too, so OnStopSwipe follows every OnStartSwipe whose touch
        // ends while this component listens.
        _wasTouched = false;
        _isSwipe = false;
        OnStopSwipe.raise(touchInfo);
    }
}

void SwipeController::TouchInspector_OnSwipeMoving(TouchInfo& touchInfo) {
    if (!_wasTouched) return;
    _isSwipe = true;
    _position = Vec3(touchInfo.EndPositionWorldPoint(), 0);
    // A distance, despite the name: an object at (0, 0) and a finger at (3, 4) give 5. It is taken
    // before the body is pushed.
    Velocity = (transform().localPosition() - _position).length();
    if (Velocity > kFastSwipeDistance) OnFastSwipe.raise(Velocity);
    moveBody();
    float dx = touchInfo.EndPosition.x - touchInfo.PrevPosition.x;
    float dy = touchInfo.EndPosition.y - touchInfo.PrevPosition.y;
    // Zero degrees faces up and angles grow anticlockwise: a move right gives -90, a move left 90.
    // A leg of almost no length has no heading, so the previous angle stays.
    if (dx * dx + dy * dy >= 1e-10f) _angle = -std::atan2(dx, dy) * kRadToDeg;
}

void SwipeController::Update() {
    if (_isSwipe) moveBody();
    if (!RotateToMovementDirection) return;
    // The shorter way round, as a rotation blend would take it.
    float now = transform().rotation();
    // From 170 to -170 the plain difference is -340; the remainder makes it 20.
    float delta = std::remainder(_angle - now, 360.0f);
    // A frame of 0.02 s covers a fifth of the remaining angle; the clamp stops frames longer than
    // 0.1 s from overshooting.
    float t = std::clamp(Runtime::current().clock().deltaTime() * 10.0f, 0.0f, 1.0f);
    transform().setRotation(now + delta * t);
}

} // namespace wm
