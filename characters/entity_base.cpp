/*
 * Turns a finished tap into one reaction of animation, sound and talk bubble. The touch handler
 * drops swipes, taps left to other objects and taps during a running reaction, then starts
 * ReactAsync without waiting. IsRunning spans that whole task, and subclasses can change the
 * middle part by overriding MainAnimationAsync.
 */
#include "characters/entity_base.h"

#include "characters/talk_bubble_controller.h"
#include "core/input/touch_inspector.h"
#include "core/input/touch_inspector_helper.h"
#include "platform/animation/animator.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

#include <algorithm>

namespace wm {

void EntityBase::Awake() {
    _animator = gameObject().getComponent<Animator>();
    _mainSoundManager.MinimumTimeDurationToReplayInMsec = MinimumTimeDurationToReplayInMsec;
    for (auto& child : gameObject().children())
        if (child->name() == "talkBubble") {
            _talkBubbleCtrl = child->getComponent<TalkBubbleController>();
            break;
        }
}

void EntityBase::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &EntityBase::TouchInspector_OnTouchAsync);
}

void EntityBase::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
}

// If the hits are this object and a talk bubble, only the bubble is a candidate and the result is
// false. With no tagged hit, every object under the tap may react.
bool EntityBase::tapConcernsMe(const TouchInfo& touchInfo) const {
    const auto& hits = touchInfo.EndInstancesIds;
    // A bubble takes a tap first, then the high-priority objects.
    auto candidates = TouchInspectorHelper::WithTaggableTag(hits, "talkBubble");
    if (candidates.empty()) {
        candidates = TouchInspectorHelper::WithTaggableTag(hits, "highPriorityTouch");
        auto shapes = TouchInspectorHelper::WithTaggableTag(hits, "highPriorityTouchShapes");
        candidates.insert(candidates.end(), shapes.begin(), shapes.end());
    }
    if (candidates.empty()) candidates = hits;
    return std::find(candidates.begin(), candidates.end(), transform().instanceId()) !=
           candidates.end();
}

void EntityBase::TouchInspector_OnTouchAsync(TouchInfo& touchInfo) {
    if (touchInfo.IsSwipe || touchInfo.Phase != TouchPhase::Ended) return;
    if (!tapConcernsMe(touchInfo)) return;
    if (IsRunning && OnlyOneOnimationAtOnce) return;
    ReactAsync(touchInfo.EndPosition).Forget();
}

// The bubble is shown alongside the animation, and the reaction counts as over only when both are
// done. An object without a bubble uses a completed task instead.
Task<> EntityBase::ReactAsync(Vec3 touchPoint) {
    IsRunning = true;
    auto bubble = _talkBubbleCtrl.lock();
    Task<> bubbleShown = bubble ? bubble->Show() : Task<>::completed();
    co_await MainAnimationAsync(touchPoint);
    co_await bubbleShown;
    IsRunning = false;
}

// The click sound sets the length: "Main" gives way to "Empty" when PlayOnce completes. Without an
// animator the sound still plays.
Task<> EntityBase::MainAnimationAsync(Vec3 /*touchPoint*/) {
    auto animator = _animator.lock();
    if (animator) animator->Play("Main");
    co_await _mainSoundManager.PlayOnce(OnClickSound, destroyCancellationToken(),
                                        OnClickSoundVolume);
    if (animator) animator->Play("Empty");
}

WM_REGISTER_COMPONENT(EntityBase, [](auto& t) {
    t.field("OnClickSound", &EntityBase::OnClickSound);
    t.field("OnClickSoundVolume", &EntityBase::OnClickSoundVolume);
})

} // namespace wm
