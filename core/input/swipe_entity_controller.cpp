/*
 * Lets a finger pull one point of a soft body. Update first gathers the points' rigid bodies,
 * retrying each frame until the central one exists. A touch then selects the first point it hit,
 * swipe moves set the target and push that point, and Update keeps pushing it until the touch
 * ends.
 */
#include "core/input/swipe_entity_controller.h"

#include "core/input/taggable.h"
#include "core/input/touch_inspector.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"
#include "platform/softbody/jelly_sprite.h"

#include <algorithm>
#include <string>

namespace wm {

WM_REGISTER_COMPONENT(SwipeEntityController, [](auto& t) {
    t.field("JellyPointsNumber", &SwipeEntityController::JellyPointsNumber);
    t.field("Offset", &SwipeEntityController::Offset);
})

namespace {
bool contains(const std::vector<InstanceId>& ids, InstanceId id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
} // namespace

void SwipeEntityController::Start() {
    _jelly = gameObject().getComponent<JellySprite>();
}

void SwipeEntityController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &SwipeEntityController::TouchInspector_OnTouch);
    _swipeSubscription = TouchInspector::OnSwipeMoving.subscribe(
        this, &SwipeEntityController::TouchInspector_OnSwipeMoving);
}

void SwipeEntityController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    TouchInspector::OnSwipeMoving.unsubscribe(_swipeSubscription);
    _touchSubscription = _swipeSubscription = 0;
}

// Points are found by names built from this object's own: for "Blob", "Blob Central Ref Point" and
// then "Blob Ref Point 1" up to JellyPointsNumber. The object must therefore still have the name
// its points were made with.
void SwipeEntityController::Initialize() {
    if (_isInitialized) return;
    const std::string& name = gameObject().name();
    GameObject* central = GameObject::find(name + " Central Ref Point");
    if (!central) return; // the soft body makes its points in its first frame
    // The central body goes in first because the touch handler stops at the first point hit.
    if (auto* rb = central->getComponent<Rigidbody2D>()) PointsRigids.emplace_back(rb);
    auto* taggable = gameObject().getComponent<Taggable>();
    for (int i = 1; i <= JellyPointsNumber; ++i) {
        GameObject* point = GameObject::find(name + " Ref Point " + std::to_string(i));
        // A missing ring point is passed over for good, as the search is not repeated once the
        // central point has been found.
        if (!point) continue;
        point->setTag(gameObject().tag());
        // The points answer tag filters as the body does. The copy has its tags before it is
        // attached, so it registers itself with TagSystem as it wakes.
        if (taggable) ComponentRegistry::instance().attachCopyOf(*point, *taggable);
        if (auto* rb = point->getComponent<Rigidbody2D>()) PointsRigids.emplace_back(rb);
    }
    // Set only after a full pass. The early return above adds nothing to PointsRigids, so retries
    // cannot leave duplicates.
    _isInitialized = true;
}

void SwipeEntityController::Update() {
    Initialize();
    auto selected = _swipedRigidbody.lock();
    // Sampled here once a frame; the swipe handler compares this stored value with its threshold,
    // not a fresh one.
    Velocity = selected ? selected->velocity().length() : 0.0f;
    // Swipe events come only with input, so the push is repeated here to hold the point at a
    // resting finger.
    if (IsSwipe && selected) selected->movePosition((_position + Offset).xy());
}

void SwipeEntityController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.Phase == TouchPhase::Began) {
        for (auto& rb : PointsRigids) {
            auto body = rb.lock();
            // At Began the inspector has just filled the start and end hit lists from the same
            // position, so the end list serves here.
            _wasTouched =
                body && contains(touchInfo.EndInstancesIds, body->transform().instanceId());
            // Assigned before the test, so after a miss it refers to the last point in the list.
            // Velocity then reports that point, while swipe moves are ignored because _wasTouched
            // is false.
            _swipedRigidbody = rb;
            if (_wasTouched) break;
        }
        if (_wasTouched) _position = Vec3(touchInfo.StartPositionWorldPoint(), 0);
    } else if (touchInfo.Phase == TouchPhase::Ended) {
        _wasTouched = false;
        IsSwipe = false;
    }
}

void SwipeEntityController::TouchInspector_OnSwipeMoving(TouchInfo& touchInfo) {
    if (!_wasTouched) return;
    IsSwipe = true;
    _position = Vec3(touchInfo.EndPositionWorldPoint(), 0);
    if (Velocity > 1) OnFastSwipe.raise(Velocity);
    if (auto body = _swipedRigidbody.lock()) body->movePosition((_position + Offset).xy());
}

} // namespace wm
