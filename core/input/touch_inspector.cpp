/*
 * Turns raw input into one record per finger and reports it through signals. Each frame Update
 * handles the touches, falls back to the pointer when there are none, then runs the countdown of a
 * held-back end. A touch is set up by beginTouch, measured leg by leg in DetectOrUpdateSwipe and
 * closed by endTouch, or by countDown if a handler asked for swipe breaks to be tolerated.
 * Handlers receive the record itself, so what they write to it steers later steps.
 */
#include "core/input/touch_inspector.h"

#include "core/input/touch_inspector_helper.h"
#include "platform/camera/camera.h"
#include "platform/core/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"

#include <cmath>
#include <string>

namespace wm {

WM_REGISTER_COMPONENT(TouchInspector, [](auto& t) {
    t.field("minDistanceForSwipe", &TouchInspector::minDistanceForSwipe);
    t.field("UseTaggable", &TouchInspector::UseTaggable);
})

namespace {
constexpr int kPriorityLevels = 10; // "singleTouch_p0" (highest) to "singleTouch_p9"
} // namespace

std::vector<InstanceId> TouchInspector::GetHitsNamesNimbusTags(Vec3 touchPosition) {
    std::vector<InstanceId> ids;
    auto* cam = Camera::main();
    // Without a camera nothing counts as hit; the touch is still tracked.
    if (!cam) return ids;
    // An orthographic camera casts a ray with no direction: every collider under the point.
    Vec2 origin = cam->screenToWorldPoint(touchPosition.xy());
    for (auto& hit : Physics2D::raycastAll(origin, {0, 0}))
        ids.push_back(hit.collider->transform().instanceId());
    return ids;
}

// Levels are tried from p0 upwards and the first with a match hides all other hits: with objects
// at p1 and p3 under the finger, only the p1 object is returned. If no level matches, every hit is
// returned.
std::vector<InstanceId> TouchInspector::GetHitsNamesTaggable(Vec3 touchPosition,
                                                             bool useSingleTouch) {
    auto ids = GetHitsNamesNimbusTags(touchPosition);
    if (!useSingleTouch) return ids;
    for (int level = 0; level < kPriorityLevels; ++level) {
        auto winners =
            TouchInspectorHelper::WithTaggableTag(ids, "singleTouch_p" + std::to_string(level));
        if (!winners.empty()) return winners;
    }
    return ids;
}

std::vector<InstanceId> TouchInspector::GetHitsNames(Vec3 touchPosition, bool useTaggable,
                                                     bool useSingleTouch) {
    return useTaggable ? GetHitsNamesTaggable(touchPosition, useSingleTouch)
                       : GetHitsNamesNimbusTags(touchPosition);
}

std::vector<InstanceId> TouchInspector::hitsAt(Vec3 position) const {
    return GetHitsNames(position, UseTaggable, true);
}

// A finger id keeps its record after the touch ends, and the next touch with that id reuses it;
// beginTouch therefore has to clear the old path.
TouchInfo& TouchInspector::GetOrAddTouchInfo(int fingerId) {
    auto& slot = _touches[fingerId];
    if (!slot) slot = std::make_shared<TouchInfo>(fingerId);
    return *slot;
}

// Measures the path travelled, not the net shift: 30 pixels right and 30 back make 60. The
// distance must exceed the minimum, not just equal it.
bool TouchInspector::SwipeDistanceCheckMet(const TouchInfo& t) const {
    return t.TotalDistanceVertical + t.TotalDistanceHorizontal > minDistanceForSwipe;
}

// A tie counts as horizontal.
bool TouchInspector::IsVerticalSwipe(const TouchInfo& t) {
    return t.TotalDistanceVertical > t.TotalDistanceHorizontal;
}

float TouchInspector::HorizontalMovementDistance(const TouchInfo& t) {
    return std::fabs(t.EndPosition.x - t.PrevPosition.x);
}

float TouchInspector::VerticalMovementDistance(const TouchInfo& t) {
    return std::fabs(t.EndPosition.y - t.PrevPosition.y);
}

void TouchInspector::SendSwipe(TouchInfo& t, bool moving) {
    if (moving)
        OnSwipeMoving.raise(t);
    else
        OnSwipe.raise(t);
}

void TouchInspector::DetectTouch(TouchInfo& t) {
    OnTouch.raise(t);
}

void TouchInspector::DetectOrUpdateSwipe(TouchInfo& t, bool moving) {
    // The threshold sees the path before this leg: a swipe starts one move after passing it.
    if (SwipeDistanceCheckMet(t)) {
        t.IsSwipe = true;
        DirectionEnum d;
        // The longer path picks the axis and the net shift picks the sign: 80 pixels of vertical
        // path against 30 horizontal, ending below the start, gives Down.
        if (IsVerticalSwipe(t))
            d = t.EndPosition.y - t.StartPosition.y > 0 ? DirectionEnum::Up : DirectionEnum::Down;
        else
            d = t.EndPosition.x - t.StartPosition.x > 0 ? DirectionEnum::Right
                                                        : DirectionEnum::Left;
        if (d != t.Direction) ++t.DirectionChangeCount;
        t.Direction = d;
        SendSwipe(t, moving);
    }
    // The leg is measured from PrevPosition, so that field moves on last. It also has to wait
    // until the signal is out, since SwipeController works out its heading from PrevPosition and
    // EndPosition.
    t.TotalDistanceVertical += VerticalMovementDistance(t);
    t.TotalDistanceHorizontal += HorizontalMovementDistance(t);
    t.PrevPosition = t.EndPosition;
}

// All three positions start equal, so the first leg is measured from the touch-down point. Phase
// is left to the callers.
void TouchInspector::beginTouch(TouchInfo& t, Vec3 p) {
    t.StartPosition = t.PrevPosition = t.EndPosition = p;
    t.StartTime = Runtime::current().clock().realtime();
    t.TotalDistanceVertical = t.TotalDistanceHorizontal = 0;
    t.DirectionChangeCount = 0;
    t.StartInstancesIds = hitsAt(t.StartPosition);
    t.EndInstancesIds = hitsAt(t.EndPosition);
    t.IsSwipe = false;
}

void TouchInspector::updateEnd(TouchInfo& t, Vec3 p) {
    t.EndPosition = p;
    t.EndInstancesIds = hitsAt(p);
}

void TouchInspector::endTouch(TouchInfo& t, bool logBreak) {
    if (t.AllowSwipeBreaksLessThanMs > 0 && t.IsSwipe) {
        // Hold the end back: a finger that comes down again soon goes on with this swipe.
        _delayOn = true;
        _lastDelayedTouchInfo = t.shared_from_this();
        // In milliseconds; countDown uses it up and then reports the end.
        _delayTimer = t.AllowSwipeBreaksLessThanMs;
        if (logBreak) Log::info("Break");
        return;
    }
    // The swipe check comes first because it can still set IsSwipe, which WasOnlyClicked reads
    // when OnTouch handlers run.
    DetectOrUpdateSwipe(t, false);
    DetectTouch(t);
}

// False means a touch came down while an end was held back; Update then skips the pointer and the
// countdown for this frame.
bool TouchInspector::handleTouches() {
    // Iterates over a copy, so handlers that change the input list cannot upset the loop.
    for (const Touch& touch : std::vector(Runtime::current().input().touches())) {
        TouchInfo& t = GetOrAddTouchInfo(touch.fingerId);
        t.Phase = touch.phase;
        Vec3 p{touch.position.x, touch.position.y, 0};
        switch (touch.phase) {
        case TouchPhase::Began:
            // No new beginning is reported: start position, hit list and path stay, and the next
            // move carries on the same swipe.
            if (_delayOn) return false;
            beginTouch(t, p);
            DetectTouch(t);
            break;
        case TouchPhase::Moved:
            updateEnd(t, p);
            DetectOrUpdateSwipe(t, true);
            // Movement cancels the held-back end, so listeners never hear of the break.
            _delayOn = false;
            break;
        case TouchPhase::Ended:
            updateEnd(t, p);
            endTouch(t, false);
            break;
        default:
            break;
        }
    }
    return true;
}

// The pointer uses the id -1. Press, hold and release are separate tests, so one frame can pass
// through more than one of them.
bool TouchInspector::handlePointer() {
    auto& in = Runtime::current().input();
    TouchInfo& t = GetOrAddTouchInfo(-1);
    Vec3 p{in.pointerPosition().x, in.pointerPosition().y, 0};
    if (in.pointerPressed()) {
        if (_delayOn) return false;
        beginTouch(t, p);
        // Set before DetectTouch, as handlers branch on Phase.
        t.Phase = TouchPhase::Began;
        DetectTouch(t);
    }
    if (in.pointerHeld()) {
        updateEnd(t, p);
        t.Phase = TouchPhase::Moved;
        _delayOn = false;
        DetectOrUpdateSwipe(t, true);
    }
    // Has to follow the held step, which clears _delayOn; the other way round, a hold started here
    // could be cancelled in the same frame.
    if (in.pointerReleased()) {
        updateEnd(t, p);
        t.Phase = TouchPhase::Ended;
        endTouch(t, true);
    }
    return true;
}

void TouchInspector::countDown() {
    if (!_delayOn) return;
    // Counts whole milliseconds: a frame of 0.0167 s takes off 16, so a delay of 250 runs out on
    // the 16th frame. The frame that started the hold counts too.
    _delayTimer -= float(int(Runtime::current().clock().deltaTime() * 1000.0f));
    if (_delayTimer >= 0) return;
    Log::info("End");
    // Cleared before the signals go out, so the end is reported once.
    _delayOn = false;
    auto t = _lastDelayedTouchInfo;
    if (!t) return;
    // endTouch returned before measuring the last leg, so it is added here, in the same
    // swipe-then-touch order.
    DetectOrUpdateSwipe(*t, false);
    DetectTouch(*t);
}

void TouchInspector::Update() {
    auto keep = shared_from_this(); // a handler may destroy us
    if (!handleTouches()) return;
    // The pointer is read only while no finger is down, so the two sources are not both handled in
    // one frame.
    if (Runtime::current().input().touchCount() == 0 && !handlePointer()) return;
    countDown();
}

} // namespace wm
