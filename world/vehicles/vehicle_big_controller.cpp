/*
 * Moves a vehicle by its wheels to a target x and answers touches with a horn, a jump or a request
 * to change vehicles. The StartMove functions set direction, target and speed; Update() watches
 * the distance and either destroys the object or hands over to arrive(), which stops and parks it.
 * An empty _destinationX means there is no trip to watch. Touches are sorted when the finger
 * lifts, from the objects it first landed on.
 */
#include "world/vehicles/vehicle_big_controller.h"

#include "characters/talk_bubble_controller.h"
#include "core/events/event_aggregator.h"
#include "core/input/taggable.h"
#include "core/input/touch_inspector.h"
#include "platform/animation/animator.h"
#include "platform/core/application.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"
#include "world/vehicles/wheel_motor.h"

#include <algorithm>
#include <cmath>

namespace wm {

WM_REGISTER_COMPONENT(VehicleBigController, [](auto& t) {
    t.field("Speed", &VehicleBigController::Speed);
    t.field("JumpForceY", &VehicleBigController::JumpForceY);
    t.field("ShowTalkBubble", &VehicleBigController::ShowTalkBubble);
    t.field("Tires", &VehicleBigController::Tires);
    t.field("MinimumTimeDurationToReplayInMsec",
            &VehicleBigController::MinimumTimeDurationToReplayInMsec);
    t.field("OnClickSound", &VehicleBigController::OnClickSound);
    t.field("JumpSound", &VehicleBigController::JumpSound);
    t.field("OnClickSoundVolume", &VehicleBigController::OnClickSoundVolume);
})

void VehicleBigController::Awake() {
    // Copied once, so a later change of the field doesn't reach the sound manager.
    _soundManager.MinimumTimeDurationToReplayInMsec = MinimumTimeDurationToReplayInMsec;
    for (auto& child : gameObject().children())
        if (child->name() == "talkBubble") {
            _talkBubbleCtrl = child->getComponent<TalkBubbleController>();
            break;
        }
    _animator = gameObject().getComponent<Animator>();
}

void VehicleBigController::Start() {
    _rigidBody = gameObject().getComponent<Rigidbody2D>();
    // Set only when the parent is itself a vehicle; Update() then measures the trip by the
    // parent's position.
    if (auto* p = transform().parent(); p && p->gameObject().getComponent<VehicleBigController>())
        _parent = p;
}

void VehicleBigController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &VehicleBigController::TouchInspector_OnTouch);
}

void VehicleBigController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

// A tap anywhere else, on nothing at all included, is not a tap on the vehicle.
bool VehicleBigController::hitsOnlyMe(const std::vector<InstanceId>& hits) const {
    InstanceId me = transform().instanceId();
    // all_of is true for an empty list, so a touch on nothing has to be ruled out first.
    return !hits.empty() &&
           std::all_of(hits.begin(), hits.end(), [&](InstanceId id) { return id == me; });
}

bool VehicleBigController::hitsATaggedPart(const std::vector<InstanceId>& hits) const {
    for (auto* tagged : gameObject().getComponentsInChildren<Taggable>(true)) {
        InstanceId id = tagged->transform().instanceId();
        if (std::find(hits.begin(), hits.end(), id) != hits.end()) return true;
    }
    return false;
}

// Each joint sits on the chassis and holds its wheel as the connected body: the wheel is what a
// finger finds.
bool VehicleBigController::hitsATire(const std::vector<InstanceId>& hits) const {
    for (auto& tire : Tires) {
        auto* joint = tire.get();
        auto* wheel = joint ? joint->connectedBody() : nullptr;
        // A tire slot may be empty or its joint may hold no body; the remaining tires are still
        // tried.
        if (!wheel) continue;
        if (std::find(hits.begin(), hits.end(), wheel->transform().instanceId()) != hits.end())
            return true;
    }
    return false;
}

void VehicleBigController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.Phase != TouchPhase::Ended) return;
    const auto& hits = touchInfo.StartInstancesIds;
    // The horn is tried first and needs the vehicle alone under the finger. While it sounds, the
    // same tap falls through to the tests below.
    if (!IsRunning && !touchInfo.IsSwipe && hitsOnlyMe(hits)) {
        MakeSound().Forget();
        return;
    }
    if (!hitsATaggedPart(hits)) return;
    // Short horizontal travel counts as a tap, which acts only on a tire. Longer travel asks for
    // another vehicle and passes on whether the swipe went left.
    if (touchInfo.TotalDistanceHorizontal < kChangeSwipeShare * float(Application::screenWidth())) {
        if (hitsATire(hits)) Jump(true);
        return;
    }
    Events::EventAggregator::Instance().PublishEvent(
        Events::ChangeVehicleBigCmd(touchInfo.Direction == DirectionEnum::Left, this));
}

Task<> VehicleBigController::MakeSound() {
    // Held until the sound ends, so taps can't stack horns.
    IsRunning = true;
    if (auto animator = _animator.lock(); animator && animator->hasState("Horn"))
        animator->Play("Horn");
    co_await _soundManager.PlayOnce(OnClickSound, destroyCancellationToken(), OnClickSoundVolume);
    IsRunning = false;
}

void VehicleBigController::SetSpeed(float speed) {
    _currentSpeed = speed;
    WheelMotor::apply(Tires, speed);
}

// With onlyIfStopped set, a vehicle that is already moving still jumps, but with the
// kMovingJumpShare part of JumpForceY. The sound plays even when there is no body to push.
void VehicleBigController::Jump(bool onlyIfStopped) {
    auto body = _rigidBody.lock();
    float force = JumpForceY;
    if (onlyIfStopped && body && body->velocity().length() > kMovingSpeed)
        force = kMovingJumpShare * JumpForceY;
    _soundManager.PlayOnce(JumpSound, destroyCancellationToken(), 1).Forget();
    if (body) body->addForce({0, force}, ForceMode2D::Impulse);
}

// Speed carries its own sign, negative for leftward, and must agree with the side destinationX
// lies on, or the vehicle drives away from its target.
void VehicleBigController::StartMove(bool left, float destinationX, float speed) {
    if (auto bubble = _talkBubbleCtrl.lock()) bubble->Hide().Forget();
    Turn(left);
    _destinationX = destinationX;
    _isMoving = true;
    SetSpeed(speed);
}

void VehicleBigController::StartMoveInFromLeft() {
    // Cancels a destroy still pending from an earlier departure, which would otherwise remove the
    // vehicle as it parks.
    _toDestroy = false;
    StartMove(false, kParkedX, Speed);
}

void VehicleBigController::StartMoveInFromRight() {
    _toDestroy = false;
    StartMove(true, kParkedX, -Speed);
}

void VehicleBigController::StartMoveOutLeft(bool destroyAfter) {
    StartMove(true, kGoneLeftX, -kLeavingSpeedFactor * Speed);
    _toDestroy = destroyAfter;
}

void VehicleBigController::StartMoveOutRight(bool destroyAfter) {
    StartMove(false, kGoneRightX, kLeavingSpeedFactor * Speed);
    _toDestroy = destroyAfter;
}

void VehicleBigController::Turn(bool left) {
    // The flip is relative, so it may run only on a real change: x scale 1 becomes -1, and a
    // second Turn(true) leaves it there.
    if (left == _isLookingLeft) return;
    _isLookingLeft = left;
    Vec2 s = transform().localScale();
    transform().setLocalScale({-s.x, s.y});
}

void VehicleBigController::StopMove(bool /*hardStop*/) {
    _isMoving = false;
    SetSpeed(0);
    // The velocity is reversed, not zeroed: (3, 0) becomes (-3, 0).
    if (auto body = _rigidBody.lock()) body->setVelocity(body->velocity() * -1.0f);
    _destinationX.reset();
}

void VehicleBigController::Update() {
    if (!_destinationX) return;
    float x = (_parent ? *_parent : transform()).position().x;
    // Tests nearness, not crossing, so kArrivalSlack must exceed half the longest step per frame.
    // At 10 units per second and 0.02 s frames the step is 0.2, and the slack has to be above 0.1.
    if (std::fabs(x - *_destinationX) >= kArrivalSlack) return;
    if (_toDestroy) {
        GameObject::destroy(&gameObject());
        // Ends the watch, so a further Update() can't destroy the object twice.
        _destinationX.reset();
        return;
    }
    arrive(*_destinationX);
}

// Takes the target by value because StopMove() empties _destinationX before the position is set.
void VehicleBigController::arrive(float destinationX) {
    StopMove(true);
    Vec3 p = transform().position();
    // Removes the remaining gap, which is smaller than kArrivalSlack.
    transform().setPosition({destinationX, p.y, p.z});
    if (auto bubble = _talkBubbleCtrl.lock(); bubble && ShowTalkBubble) bubble->Show().Forget();
    // A parked vehicle faces right, even one that came in from the right.
    Turn(false);
}

} // namespace wm
